// The real shell-open and help services: xdg-open started directly with the address as its one
// argument, never waited for and never left as a child or a thread of ours; a failure changes
// nothing.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo_templates.h"

namespace {
namespace fs = std::filesystem;

// Waits for a file another process writes; bounded so a fault fails instead of hanging.
bool WaitForFile(const fs::path& path)
{
    for (int i = 0; i < 400 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return fs::exists(path);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Children of this process that exist, zombies included.
int CountChildren()
{
    int nChildren = 0;
    const std::string strSelf = std::to_string(getpid());
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string strStat;
        if (!std::getline(in, strStat))
            continue;
        // pid (comm) state ppid ...
        std::istringstream fields(strStat.substr(strStat.rfind(')') + 2));
        std::string strState, strParent;
        fields >> strState >> strParent;
        nChildren += strParent == strSelf ? 1 : 0;
    }
    return nChildren;
}

// Threads of this process.
int CountThreads()
{
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// The parent of process nPid, or -1 when there is no such process any more.
pid_t ParentOf(pid_t nPid)
{
    std::ifstream in("/proc/" + std::to_string(nPid) + "/stat");
    std::string strStat;
    if (!std::getline(in, strStat))
        return -1;
    std::istringstream fields(strStat.substr(strStat.rfind(')') + 2));
    std::string strState;
    pid_t nParent = -1;
    fields >> strState >> nParent;
    return strState == "Z" ? -1 : nParent;
}

class ShellOpenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("shell_test_" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        m_strOldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    }
    void TearDown() override
    {
        // Openers that never end are not our children: the ones a test recorded are stopped here.
        std::ifstream pids(m_dir / "pids");
        for (pid_t nPid = 0; pids >> nPid;)
            kill(nPid, SIGKILL);
        setenv("PATH", m_strOldPath.c_str(), 1);
        fs::remove_all(m_dir);
    }

    // A stand-in xdg-open that records its arguments and waits for the test's go-ahead.
    void InstallStub()
    {
        InstallOpener("#!/bin/sh\n"
                      "printf '%s\\n' \"$#\" \"$1\" > \"$STUB_DIR/args.tmp\" && mv "
                      "\"$STUB_DIR/args.tmp\" \"$STUB_DIR/args\"\n"
                      "i=0; while [ ! -e \"$STUB_DIR/go\" ] && [ $i -lt 400 ]; do sleep 0.025; "
                      "i=$((i+1)); done\n"
                      "if [ -e \"$STUB_DIR/go\" ]; then echo go > \"$STUB_DIR/result\"; "
                      "else echo timeout > \"$STUB_DIR/result\"; fi\n");
    }

    // A stand-in xdg-open running strScript, first on PATH.
    void InstallOpener(const std::string& strScript, fs::perms permissions = fs::perms::owner_all)
    {
        const fs::path stub = m_dir / "xdg-open";
        std::ofstream(stub) << strScript;
        fs::permissions(stub, permissions);
        setenv("STUB_DIR", m_dir.c_str(), 1);
        setenv("PATH", (m_dir.string() + ":" + m_strOldPath).c_str(), 1);
    }

    fs::path m_dir;
    std::string m_strOldPath;
};

TEST_F(ShellOpenTest, OpensTheAddressAsOneArgumentWithoutWaitingAndLeavesNoChild)
{
    InstallStub();
    const std::string strAddress =
        "https://example.org/a b?x=1&y=$(touch " + (m_dir / "pwned").string() + ");";
    const HINSTANCE hResult =
        ShellExecuteA(nullptr, "open", strAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_GT(reinterpret_cast<std::intptr_t>(hResult), 32);
    // Only now may the stand-in finish: had the call waited for it, it would have timed out.
    std::ofstream(m_dir / "go") << "go";
    ASSERT_TRUE(WaitForFile(m_dir / "result"));
    EXPECT_EQ(ReadFile(m_dir / "result"), "go\n");
    EXPECT_EQ(ReadFile(m_dir / "args"), "1\n" + strAddress + "\n");
    EXPECT_FALSE(fs::exists(m_dir / "pwned"));  // no shell read the address
    int nChildren = CountChildren();
    for (int i = 0; i < 400 && nChildren != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        nChildren = CountChildren();
    }
    EXPECT_EQ(nChildren, 0);
}

TEST_F(ShellOpenTest, AnOpenerThatCannotBeStartedFailsTheCallAndLeavesNothing)
{
    struct Case
    {
        const char* pszName;
        const char* pszScript;  // nullptr: no xdg-open on PATH at all
        fs::perms permissions;
    };
    const Case cases[] = {
        {"missing", nullptr, fs::perms::none},
        {"not executable", "#!/bin/sh\ntouch \"$STUB_DIR/ran\"\n",
         fs::perms::owner_read | fs::perms::owner_write},
        {"interpreter missing", "#!/nonexistent/sh\n", fs::perms::owner_all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        fs::remove(m_dir / "xdg-open");
        if (c.pszScript != nullptr)
            InstallOpener(c.pszScript, c.permissions);
        // Only our folder: a search that goes on past a stand-in that fails must find nothing.
        setenv("PATH", m_dir.c_str(), 1);
        const int nThreads = CountThreads();
        const HINSTANCE hResult =
            ShellExecuteA(nullptr, "open", "https://example.org/", nullptr, nullptr, SW_SHOWNORMAL);
        EXPECT_LE(reinterpret_cast<std::intptr_t>(hResult), 32);
        EXPECT_EQ(CountChildren(), 0);
        EXPECT_EQ(CountThreads(), nThreads);
        EXPECT_FALSE(fs::exists(m_dir / "ran"));
    }
}

TEST_F(ShellOpenTest, OpenersThatNeverEndCostNoThreadAndNoChild)
{
    InstallOpener("#!/bin/sh\necho $$ >> \"$STUB_DIR/pids\"\nexec sleep 3600\n");
    constexpr int kRequests = 40;
    const int nThreads = CountThreads();
    const int nChildren = CountChildren();
    for (int i = 0; i < kRequests; ++i)
        EXPECT_GT(reinterpret_cast<std::intptr_t>(ShellExecuteA(
                      nullptr, "open", "https://example.org/", nullptr, nullptr, SW_SHOWNORMAL)),
                  32);
    EXPECT_EQ(CountThreads(), nThreads);
    EXPECT_EQ(CountChildren(), nChildren);
    // Every opener was started and is still running, but not as a child of ours.
    std::vector<pid_t> openers;
    for (int i = 0; i < 400 && openers.size() < kRequests; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream pids(m_dir / "pids");
        openers.clear();
        for (pid_t nPid = 0; pids >> nPid;)
            openers.push_back(nPid);
    }
    ASSERT_EQ(openers.size(), static_cast<std::size_t>(kRequests));
    for (pid_t nPid : openers) {
        const pid_t nParent = ParentOf(nPid);
        EXPECT_NE(nParent, -1) << "opener " << nPid << " ended";
        EXPECT_NE(nParent, getpid()) << "opener " << nPid << " is our child";
    }
}

TEST(ShellRequestTest, RequestsReachTheStandInOnlyWhenTheyCanBeCarriedOut)
{
    CTestDriver driver;
    struct Case
    {
        const char* pszOperation;
        const char* pszFile;
        std::intptr_t nResult;
    };
    const Case cases[] = {{"open", "https://example.org/", 42},
                          {nullptr, "https://example.org/", 42},
                          {"print", "https://example.org/", 31},
                          {"open", "", 2},
                          {"open", nullptr, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(ShellExecuteA(nullptr, c.pszOperation, c.pszFile,
                                                                nullptr, nullptr, SW_SHOWNORMAL)),
                  c.nResult);
    ASSERT_EQ(driver.ShellRequests().size(), 2u);
    EXPECT_EQ(driver.ShellRequests()[1].strOperation, "open");
    EXPECT_EQ(driver.ShellRequests()[1].nShowCmd, SW_SHOWNORMAL);
    driver.SetShellOpenSucceeds(false);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(
                  ShellExecuteA(nullptr, "open", "x", nullptr, nullptr, SW_SHOWNORMAL)),
              31);
}

TEST(HelpDocumentTest, IsTheHtmlFileNamedAfterTheExecutableWhenThereIsOne)
{
    const fs::path document = fs::read_symlink("/proc/self/exe").string() + ".html";
    fs::remove(document);
    EXPECT_EQ(FindHelpDocument(), "");
    std::ofstream(document) << "<html></html>";
    EXPECT_EQ(FindHelpDocument(), document.string());
    fs::remove(document);
}
}  // namespace
