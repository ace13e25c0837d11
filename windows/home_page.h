// The maker's home page, opened in the desktop's default web browser. One handler body serves
// every "Home site" button of the program (and the site-name button of the All-In area).
#pragma once

class CWnd;

// The page's absolute address; the program's only setting.
extern const char kHomePageAddress[];

// Asks the shell to open the home page, with pOwner's window as the owner of anything the shell
// shows (nullptr: no owner). One request per call; the result is not looked at and nothing of
// the window changes.
void OpenHomePage(CWnd* pOwner);
