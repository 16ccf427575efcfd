/*
 * Starts a program with its output and error streams tied to two pipes and gathers both as text.
 * The waiting methods are loops around pump(), which polls the pipes together so that the child
 * cannot stall on a full pipe while the other is being read. A descriptor of -1 marks a stream
 * that has ended, and the process counts as finished once both have.
 */
#include "e2e/PlayerProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

void closeIfOpen(int& descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

}  // namespace

PlayerProcess::PlayerProcess(const std::filesystem::path& executable,
                             const std::map<std::string, std::string>& environment) {
    // Index 0 is the reading end and index 1 the writing end. The parent must close its copies of
    // the writing ends, or read() would never report the end of a stream.
    int output[2];
    int log[2];
    if (::pipe(output) != 0 || ::pipe(log) != 0) throw std::runtime_error("cannot make pipes");
    m_pid = ::fork();
    if (m_pid < 0) throw std::runtime_error("cannot fork");
    if (m_pid == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(log[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::close(log[0]);
        ::close(log[1]);
        // This runs after the fork, so the parent's own environment stays as it was. If execl
        // fails, the child leaves with status 127.
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        const std::string path = executable.string();
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    ::close(log[1]);
    m_outputPipe = output[0];
    m_logPipe = log[0];
}

PlayerProcess::~PlayerProcess() {
    if (!m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    closeIfOpen(m_outputPipe);
    closeIfOpen(m_logPipe);
}

bool PlayerProcess::pump(std::chrono::milliseconds limit) {
    std::vector<pollfd> waiting;
    for (int descriptor : {m_outputPipe, m_logPipe}) {
        if (descriptor >= 0) waiting.push_back({descriptor, POLLIN, 0});
    }
    if (waiting.empty()) return false;
    // A timeout or an interrupted poll still returns true, because the streams may yet deliver
    // more. Only two closed pipes give false.
    if (::poll(waiting.data(), waiting.size(), static_cast<int>(limit.count())) <= 0) return true;
    for (const pollfd& entry : waiting) {
        if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t count = ::read(entry.fd, buffer, sizeof buffer);
        const bool isOutput = entry.fd == m_outputPipe;
        if (count > 0) {
            (isOutput ? m_output : m_log).append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            // A count of 0 is the end of the stream. An EINTR failure keeps the pipe open for the
            // next round.
            closeIfOpen(isOutput ? m_outputPipe : m_logPipe);
        }
    }
    return true;
}

bool PlayerProcess::waitForLog(const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The search covers everything gathered so far, so a text that arrived during an earlier wait
    // is found at once.
    while (m_log.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end || !pump(std::chrono::milliseconds(100))) return false;
    }
    return true;
}

void PlayerProcess::sendSignal(int signal) const {
    ::kill(m_pid, signal);
}

int PlayerProcess::wait(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && pump(std::chrono::milliseconds(100))) {
    }
    int status = 0;
    // A pipe still open here means the limit ran out. Killing first keeps the blocking waitpid
    // from hanging.
    if (m_outputPipe >= 0 || m_logPipe >= 0) ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, &status, 0);
    // Keeps the destructor from signalling a process id that the system may have given to another
    // process.
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
