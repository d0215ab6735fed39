#pragma once

// While it lives, every write past `bytes` of a file fails (EFBIG), even for
// root, who may write anywhere: the way to make a save or copy fail half-way.
// The signal the kernel sends with it (SIGXFSZ) is left as it is: the
// program's start-up (IgnoreFileSizeSignal) must keep it from ending us.
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit tight = m_saved;
        tight.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    bool m_ok = false;
};
