// Everything a window of the program needs from the class-library stand-in, in one include.
#pragma once

#include "platform/cmd_target.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/ddx.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/platform_services.h"
#include "platform/win_app.h"
#include "platform/win_types.h"
#include "platform/wnd.h"
