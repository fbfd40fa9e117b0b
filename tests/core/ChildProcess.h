// Another program started by a test: waited for, or killed at a moment of the test's choosing.
#pragma once

#include <string>
#include <vector>

class ChildProcess {
public:
    /// Starts `program` with `arguments` and this process's environment plus `environment`
    /// ("NAME=value" each); Started() says whether it did.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const;
    /// Waits for the end; its exit code, or -1 when it did not end by itself.
    int Wait();
    /// Ends it at once, as a crash or a power cut would, and waits for that.
    void Kill();

private:
#ifdef _WIN32
    void* process_ = nullptr;
#else
    int pid_ = 0;
#endif
    bool waited_ = false;
};
