/*
 * Starts a program with extra environment entries and keeps a handle or pid through which it can
 * be waited for or killed. There are two implementations of the same class, one on CreateProcessW
 * and one on posix_spawn, and only one is compiled. Wait and Kill both set waited_ once the child
 * has ended, and the destructor reads it to decide whether a child is still to be killed. A failed
 * start leaves the handle or pid at zero, which the other methods check first.
 */
#include "ChildProcess.h"

#ifdef _WIN32
#include <windows.h>

#include <cwchar>

#include "WideText.h"
#else
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace {

#ifdef _WIN32
// One argument as the C runtime's command-line parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
    // The quotes are put on even when not needed, so an empty argument or one with spaces stays
    // one argument.
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes are special to the parser only before a quote, so the run is held back until
        // the next character is known. One backslash and a quote become three backslashes and a
        // quote; in C:\dir the backslash stays single.
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}
#endif

} // namespace

#ifdef _WIN32

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
    std::wstring command = Quoted(Wide(program));
    for (const std::string& argument : arguments)
        command += L" " + Quoted(Wide(argument));
    // This process's block with the additions in front: the first of a name counts.
    std::wstring block;
    for (const std::string& entry : environment)
        block += Wide(entry) + L'\0';
    wchar_t* own = GetEnvironmentStringsW();
    // The system's block is a row of null-terminated strings ended by an empty one, hence the step
    // of length plus one.
    for (const wchar_t* e = own; *e; e += std::wcslen(e) + 1)
        block += std::wstring(e) + L'\0';
    FreeEnvironmentStringsW(own);
    block += L'\0';
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Under Wine a process now and then fails to start before any of its code runs ("failed
    // to map the shared user data", a clash in Wine's own address space): it is tried again.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt)
        started =
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                           CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &info) != 0;
    if (started) {
        // Only the process handle is needed later; the thread's would leak if left open.
        CloseHandle(info.hThread);
        process_ = info.hProcess;
    }
}

ChildProcess::~ChildProcess() {
    if (process_ && !waited_)
        Kill();
    // Closed after Kill, which still uses the handle.
    if (process_)
        CloseHandle(process_);
}

bool ChildProcess::Started() const {
    return process_ != nullptr;
}

int ChildProcess::Wait() {
    if (!process_)
        return -1;
    WaitForSingleObject(process_, INFINITE);
    waited_ = true;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code == STILL_ACTIVE ? -1 : static_cast<int>(code);
}

void ChildProcess::Kill() {
    if (!process_)
        return;
    TerminateProcess(process_, 255);
    WaitForSingleObject(process_, INFINITE);
    waited_ = true;
}

#else

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv holds pointers into these strings, so args must not change before the spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0)
        pid_ = pid;
}

ChildProcess::~ChildProcess() {
    if (pid_ && !waited_)
        Kill();
}

bool ChildProcess::Started() const {
    return pid_ != 0;
}

int ChildProcess::Wait() {
    // A pid can be waited for once; after that the system may give it to another process, so a
    // second call returns -1 and Kill sends nothing.
    if (!pid_ || waited_)
        return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
    if (!pid_ || waited_)
        return;
    kill(pid_, SIGKILL);
    // Collects the killed child, which would otherwise stay as a zombie.
    waitpid(pid_, nullptr, 0);
    waited_ = true;
}

#endif
