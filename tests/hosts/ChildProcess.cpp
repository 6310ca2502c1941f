/*
 * Builds the child's argument and environment arrays, spawns it with stdout and stderr on one
 * pipe, reads that pipe until it closes, and only then reaps the child for its exit code.
 */
#include "tests/hosts/ChildProcess.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
{
    ChildResult result;
    std::vector<std::string> env = environment;
    for (char** entry = environ; *entry; ++entry)
    {
        const char* equals = std::strchr(*entry, '=');
        const std::string name(*entry, equals ? static_cast<size_t>(equals - *entry) : std::strlen(*entry));
        bool replaced = false;
        // The compared length takes in the "=", so an added "PATH=/x" drops the inherited
        // "PATH=..." but keeps "PATHEXT=...".
        for (const std::string& added : environment)
            replaced = replaced || added.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            env.emplace_back(*entry);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // These pointers borrow the strings in env, which must not change until the spawn has
    // returned.
    std::vector<char*> envp;
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds its own write end, the read below can never reach end of file.
    close(pipeEnds[1]);
    if (spawned == 0)
    {
        char buffer[4096];
        ssize_t count = 0;
        // Draining comes before waitpid, as a child that filled the pipe would otherwise block and
        // never exit.
        while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
            result.output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeEnds[0]);
    if (spawned != 0)
        return result;
    int status = 0;
    // A child ended by a signal fails WIFEXITED and keeps the -1.
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}
