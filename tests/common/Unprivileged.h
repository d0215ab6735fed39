#pragma once

// Root ignores file modes, so a test of an unreadable or read-only file runs
// its body in a child process that has given up root. The child shares the
// test's memory image at the fork (the files, globals and fixtures set up so
// far), runs the body and reports through its exit code.
#include <QString>

#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The user a dropped child becomes: "nobody" on Debian.
constexpr uid_t kUnprivilegedUid = 65534;
constexpr gid_t kUnprivilegedGid = 65534;

struct UnprivilegedRun
{
    bool ran = false;      // false: the body could not be run as a plain user (see skipReason)
    int exitCode = -1;     // the body's result when it ran; 128 + signal when it was killed
    QString skipReason;
};

// Runs body as a plain user and returns what it returned (0 meaning success).
// Already a plain user: runs it in a child all the same, so both cases behave
// alike. The files the body must reach need modes that let that user in.
inline UnprivilegedRun RunUnprivileged(const std::function<int()>& body)
{
    UnprivilegedRun run;
    const bool root = ::geteuid() == 0;
    const pid_t pid = ::fork();
    if (pid < 0) {
        run.skipReason = QStringLiteral("fork failed");
        return run;
    }
    if (pid == 0) {
        if (root) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGid) != 0
                || ::setuid(kUnprivilegedUid) != 0)
                ::_exit(125);
        }
        int code = 1;
        try {
            code = body();
        } catch (...) {
            code = 124;
        }
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125) {
        run.skipReason = QStringLiteral("cannot drop root to uid %1").arg(kUnprivilegedUid);
        return run;
    }
    run.ran = true;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
