// Where the layer finds dialog templates and pictures. The layer itself holds none: the program
// installs the resource library's finders at start-up, a test installs its own demo ones. Until
// something is installed every lookup finds nothing.
#pragma once

#include "platform/dialog_template.h"
#include "platform/painter.h"

using DialogTemplateFinder = const DlgTemplate* (*)(int nId);
using BitmapFinder = const BitmapInfo* (*)(int nId);

// nullptr restores "nothing found".
void SetDialogTemplateFinder(DialogTemplateFinder pfnFind);
void SetBitmapFinder(BitmapFinder pfnFind);

const DlgTemplate* LookupDialogTemplate(int nId);
const BitmapInfo* LookupBitmap(int nId);
