// The Personal-mode window's template (433): the calculator's frame and its 116 controls.
#pragma once

#include "platform/dialog_template.h"

DlgTemplate BuildPersonalTemplate();
