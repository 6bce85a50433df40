#include "cli/terminal.h"

// The one call for this differs by platform and has no Qt counterpart.
#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

#include <iostream>

namespace velx::cli {

bool isTerminal(std::FILE* stream)
{
#if defined(_WIN32)
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

namespace {

// Turns the terminal's echo off for its lifetime, and back on afterwards.
class EchoOff {
public:
    EchoOff()
    {
#if defined(_WIN32)
        m_handle = GetStdHandle(STD_INPUT_HANDLE);
        m_active = GetConsoleMode(m_handle, &m_mode)
                   && SetConsoleMode(m_handle, m_mode & ~DWORD(ENABLE_ECHO_INPUT));
#else
        m_active = tcgetattr(STDIN_FILENO, &m_mode) == 0;
        if (m_active) {
            termios quiet = m_mode;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
#endif
    }
    ~EchoOff()
    {
        if (!m_active)
            return;
#if defined(_WIN32)
        SetConsoleMode(m_handle, m_mode);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_mode);
#endif
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool m_active = false;
#if defined(_WIN32)
    HANDLE m_handle = nullptr;
    DWORD m_mode = 0;
#else
    termios m_mode{};
#endif
};

} // namespace

bool readSecretLine(std::string* line)
{
    bool gotLine = false;
    if (isTerminal(stdin)) {
        EchoOff quiet;
        gotLine = bool(std::getline(std::cin, *line));
        std::fputc('\n', stderr); // the Enter that was not echoed
    } else {
        gotLine = bool(std::getline(std::cin, *line));
    }
    if (gotLine && !line->empty() && line->back() == '\r')
        line->pop_back();
    return gotLine;
}

} // namespace velx::cli
