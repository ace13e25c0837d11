#include "platform/fltk/repair_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
unsigned long g_nRepairs = 0;

const char* KindName(FamilyAction::Kind eKind)
{
    switch (eKind) {
    case FamilyAction::Map: return "Map";
    case FamilyAction::Withdraw: return "Withdraw";
    case FamilyAction::RaiseAbove: return "RaiseAbove";
    case FamilyAction::MoveToDesktop: return "MoveToDesktop";
    case FamilyAction::Restore: return "Restore";
    case FamilyAction::Activate: return "Activate";
    case FamilyAction::GiveKeyboard: return "GiveKeyboard";
    case FamilyAction::AskToActivate: return "AskToActivate";
    case FamilyAction::BringBack: return "BringBack";
    case FamilyAction::KeepRecord: return "KeepRecord";
    case FamilyAction::Minimise: return "Minimise";
    case FamilyAction::TakePlace: return "TakePlace";
    }
    return "?";
}
}  // namespace

void NoteRepair(const FamilyAction& action)
{
    ++g_nRepairs;
    // The window log shows the repairs among what the window manager did, so that a failure seen
    // once tells which side moved a window.
    const std::string strWhat = std::string("repair ") + KindName(action.eKind);
    NoteWindowLife(strWhat.c_str(), action.window);
    static const char* const pszPath = std::getenv("ODDS_REPAIR_LOG");
    if (pszPath == nullptr || *pszPath == '\0')
        return;
    // Opened for each line in append mode: lines of the program and of a script marking where
    // its rows begin stay in the order they were written.
    if (std::FILE* pFile = std::fopen(pszPath, "a")) {
        std::fprintf(pFile, "repair %lu %s 0x%lx\n", g_nRepairs, KindName(action.eKind),
                     action.window);
        std::fclose(pFile);
    }
}

void NoteWindowLife(const char* pszWhat, unsigned long window)
{
    // Opened once and written a line at a time: another client can change a window's record
    // thousands of times a second, and the program must not fall behind for its log.
    static std::FILE* const pFile = [] {
        const char* const pszPath = std::getenv("ODDS_WINDOW_LOG");
        std::FILE* pOpened =
            pszPath != nullptr && *pszPath != '\0' ? std::fopen(pszPath, "ae") : nullptr;
        if (pOpened != nullptr)
            std::setvbuf(pOpened, nullptr, _IOLBF, BUFSIZ);
        return pOpened;
    }();
    if (pFile == nullptr)
        return;
    // A line the same as the one before is counted, not written: a flood of one record's changes
    // is one line and its count.
    static std::string strLast;
    static unsigned long nRepeats = 0;
    char szLine[160];
    std::snprintf(szLine, sizeof szLine, "%s 0x%lx", pszWhat, window);
    if (strLast == szLine) {
        ++nRepeats;
        return;
    }
    if (nRepeats != 0)
        std::fprintf(pFile, "  (the line above %lu more times)\n", nRepeats);
    nRepeats = 0;
    strLast = szLine;
    const double fNow =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::fprintf(pFile, "%.3f %s\n", fNow, szLine);
}
