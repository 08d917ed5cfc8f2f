#pragma once

// Runs the real curbster executable as a separate process, the way a player
// or a shell starts it: arguments, a script on standard input, and its exit
// status and error output collected.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace app_test {

class GameProcess {
 public:
  // Starts the game with `args`; its standard input stays open until
  // Finish() writes the script and closes it.
  explicit GameProcess(const std::vector<std::string>& args, const std::string& errFile) {
    int in[2];
    if (::pipe(in) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    outFile_ = errFile + ".out";
    posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all = {CURBSTER_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, CURBSTER_EXE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    stdin_ = in[1];
    errFile_ = errFile;
  }
  ~GameProcess() {
    if (stdin_ >= 0) ::close(stdin_);
    if (pid_ > 0 && !finished_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Feeds the script, closes standard input and waits; the exit status, or
  // -1 when the process did not exit normally.
  int Finish(const std::string& script = {}) {
    if (pid_ <= 0) return -1;
    ::signal(SIGPIPE, SIG_IGN);  // a game that already exited must not take the test with it
    for (std::size_t done = 0; done < script.size();) {
      const ssize_t n = ::write(stdin_, script.data() + done, script.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(stdin_);
    stdin_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    finished_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string errors() const { return Read(errFile_); }
  std::string output() const { return Read(outFile_); }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  bool finished_ = false;
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string errFile_;
  std::string outFile_;
};

}  // namespace app_test
