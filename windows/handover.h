// Window chains: a window never runs the window that takes its place. Its hand-over handler
// names the successor with RequestHandOver and ends its own window; RunWindowChain, which ran
// that window, lets it be destroyed and then builds and runs the successor, until a window ends
// without naming one. The mode chain (start, Personal, Expert) and the Statistics chains run so.
#pragma once

#include <memory>

class CDialog;

// The pending hand-over: the template id of the window that is to take the place of the window
// now ending, or 0 for none.
extern int g_nNextDialog;

// Names the successor of the window about to end. For the mode windows (433, 154) the
// application's main window is cleared too, so the window being replaced is never the main
// window when it is destroyed.
void RequestHandOver(int nTemplateId);

// Runs the first window of a chain (built by the caller with no parent) and then every successor
// the chain's windows request, each built afresh. Returns when a window ends without a request,
// or when a successor cannot be built or created.
void RunWindowChain(CDialog& dlgFirst);

// The window classes live above this layer (the application registers them at start-up), so the
// chain builds successors by template id through this registry.
using DialogFactory = std::unique_ptr<CDialog> (*)();
void RegisterDialogFactory(int nTemplateId, DialogFactory pfnFactory);
// A new window object for the template id, built with no parent; nullptr when none is registered.
std::unique_ptr<CDialog> CreateDialogById(int nTemplateId);
