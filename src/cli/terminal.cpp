#include "cli/terminal.h"

// The one call for this differs by platform and has no Qt counterpart.
#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <csignal>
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

#if !defined(_WIN32)
// A signal that ends the program while the echo is off (Ctrl+C, a kill, a closed terminal)
// must not leave the user's terminal without echo: the handler puts the saved mode back and
// ends the program as the signal would have. Only async-signal-safe calls in the handler.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kEndingSignalCount = sizeof(kEndingSignals) / sizeof(kEndingSignals[0]);
termios g_savedMode{};
struct sigaction g_previousActions[kEndingSignalCount];

extern "C" void restoreEchoAndEnd(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &g_savedMode);
    for (int i = 0; i < kEndingSignalCount; ++i) {
        if (kEndingSignals[i] == signal)
            sigaction(signal, &g_previousActions[i], nullptr);
    }
    // Delivered when the handler returns, with the action the program had before.
    raise(signal);
}

void catchEndingSignals(const termios& mode)
{
    g_savedMode = mode;
    struct sigaction action {};
    action.sa_handler = restoreEchoAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals)
        sigaddset(&action.sa_mask, signal); // one handler at a time
    for (int i = 0; i < kEndingSignalCount; ++i)
        sigaction(kEndingSignals[i], &action, &g_previousActions[i]);
}

void releaseEndingSignals()
{
    for (int i = 0; i < kEndingSignalCount; ++i)
        sigaction(kEndingSignals[i], &g_previousActions[i], nullptr);
}
#endif

// Turns the terminal's echo off for its lifetime, and back on afterwards, also when a signal
// ends the program meanwhile.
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
            catchEndingSignals(m_mode); // before the echo goes off: no moment without a way back
            termios quiet = m_mode;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
            if (!m_active)
                releaseEndingSignals();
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
        releaseEndingSignals();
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
