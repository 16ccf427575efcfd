#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>

// The real player as a child process: its standard output and error are
// collected while it runs, and it can be waited for line by line.
class PlayerProcess {
public:
    // Starts the executable with the environment given on top of this one's.
    PlayerProcess(const std::filesystem::path& executable, const std::map<std::string, std::string>& environment);
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    // Reads until the error stream holds the text; false when the process
    // ended or the time ran out first.
    bool waitForLog(const std::string& text, std::chrono::seconds limit);
    void sendSignal(int signal) const;
    // Reads both streams to their end and returns the exit status (-1 when
    // killed by a signal or still running after the limit, then killed).
    int wait(std::chrono::seconds limit);

    const std::string& output() const { return m_output; }
    const std::string& log() const { return m_log; }

private:
    // Moves what the pipes hold into the texts, waiting at most the time given.
    bool pump(std::chrono::milliseconds limit);

    pid_t m_pid = -1;
    int m_outputPipe = -1;
    int m_logPipe = -1;
    std::string m_output;
    std::string m_log;
    bool m_reaped = false;
};
