#include "platform/fltk/repair_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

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
    }
    return "?";
}
}  // namespace

void NoteRepair(const FamilyAction& action)
{
    ++g_nRepairs;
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
    static const char* const pszPath = std::getenv("ODDS_WINDOW_LOG");
    if (pszPath == nullptr || *pszPath == '\0')
        return;
    const double fNow =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (std::FILE* pFile = std::fopen(pszPath, "a")) {
        std::fprintf(pFile, "%.3f %s 0x%lx\n", fNow, pszWhat, window);
        std::fclose(pFile);
    }
}
