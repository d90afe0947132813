#include "support/RunProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<char*> Argv(const std::string& Program, const std::vector<std::string>& Args) {
    std::vector<char*> Argv{const_cast<char*>(Program.c_str())};
    for (const std::string& Arg : Args)
        Argv.push_back(const_cast<char*>(Arg.c_str()));
    Argv.push_back(nullptr);
    return Argv;
}

void TakeStatus(int Status, TProgramRun& Run) {
    Run.ExitStatus = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    Run.Signal = WIFSIGNALED(Status) ? WTERMSIG(Status) : 0;
}

void WaitFor(pid_t Child, TProgramRun& Run) {
    int Status = 0;
    while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    TakeStatus(Status, Run);
}

std::string Slurp(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::string TempName(const char* Tag) {
    std::ostringstream Name;
    Name << "/tmp/snfsplit-test-" << ::getpid() << '-' << Tag;
    return Name.str();
}

} // namespace

TProgramRun RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                       TStdout Out) {
    const std::string OutPath = TempName("out"), ErrPath = TempName("err");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    // As under a shell that ignores SIGPIPE (or a parent that blocks it): the program meets
    // the closed pipe as a write error, not as a signal.
    posix_spawnattr_t Attributes;
    posix_spawnattr_init(&Attributes);
    int Pipe[2] = {-1, -1};
    if (Out == TStdout::ClosedPipe && ::pipe2(Pipe, O_CLOEXEC) == 0) {
        ::close(Pipe[0]);
        posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
        sigset_t Blocked;
        sigemptyset(&Blocked);
        sigaddset(&Blocked, SIGPIPE);
        posix_spawnattr_setsigmask(&Attributes, &Blocked);
        posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGMASK);
    } else if (Out == TStdout::DiskFull)
        posix_spawn_file_actions_addopen(&Actions, 1, "/dev/full", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(
            &Actions, 1, OutPath.c_str(),
            (Out == TStdout::ReadOnly ? O_RDONLY : O_WRONLY) | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&Actions, 2, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t Child = 0;
    TProgramRun Run;
    if (::posix_spawn(&Child, Program.c_str(), &Actions, &Attributes, Argv(Program, Args).data(),
                      environ) == 0)
        WaitFor(Child, Run);
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
    if (Pipe[1] >= 0)
        ::close(Pipe[1]);
    Run.Out = Slurp(OutPath);
    Run.Err = Slurp(ErrPath);
    ::unlink(OutPath.c_str());
    ::unlink(ErrPath.c_str());
    return Run;
}

TProgramRun RunProgramOnTerminal(const std::string& Program, const std::vector<std::string>& Args,
                                 const std::string& SignalOnSeeing, int Signal) {
    TProgramRun Run;
    int Master = -1;
    const pid_t Child = ::forkpty(&Master, nullptr, nullptr, nullptr);
    if (Child < 0)
        return Run;
    if (Child == 0) {
        ::execv(Program.c_str(), Argv(Program, Args).data());
        ::_exit(127);
    }
    // Our own hold on the terminal's far side: the child's last close then hangs nothing up, so
    // nothing it wrote just before it ended (a signal's last words) can be thrown away with the
    // hang-up; its end is told by waitpid instead, and what it left is read after.
    const int Slave = ::open(::ptsname(Master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    bool Ended = false;
    int Status = 0;
    char Chunk[4096];
    for (;;) {
        pollfd Terminal{Master, POLLIN, 0};
        const int Ready = ::poll(&Terminal, 1, Ended ? 0 : 20);
        if (Ready < 0 && errno == EINTR)
            continue;
        if (Ready > 0) {
            const ssize_t Got = ::read(Master, Chunk, sizeof Chunk);
            if (Got < 0 && errno == EINTR)
                continue;
            if (Got <= 0) // EIO: the child closed its side, and we held none
                break;
            Run.Err.append(Chunk, static_cast<std::size_t>(Got));
            if (Signal != 0 && Run.Err.find(SignalOnSeeing) != std::string::npos) {
                ::kill(Child, Signal);
                Signal = 0;
            }
            continue;
        }
        if (Ended)
            break; // ended, and all it wrote is read
        Ended = ::waitpid(Child, &Status, WNOHANG) == Child;
    }
    if (Slave >= 0)
        ::close(Slave);
    ::close(Master);
    if (Ended)
        TakeStatus(Status, Run);
    else
        WaitFor(Child, Run);
    return Run;
}
