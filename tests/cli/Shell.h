// Runs the built programs as a user would, through /bin/sh.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct TShellResult {
    int Status; // the exit status, or 128 + the signal that ended the command
    std::string Out, Err;
};

inline std::string ReadWholeFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Runs `command` with sh -c, collecting its standard output and error.
inline TShellResult Shell(const std::string &command) {
    const std::string errFile =
        (std::filesystem::temp_directory_path() / "diodelab-shell-err-XXXXXX").string();
    std::string errPath = errFile;
    const int fd = mkstemp(errPath.data());
    if (fd >= 0) close(fd);
    FILE *pipe = popen(("{ " + command + "\n} 2>'" + errPath + "'").c_str(), "r");
    TShellResult result{-1, {}, {}};
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        result.Out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.Err = ReadWholeFile(errPath);
    std::remove(errPath.c_str());
    return result;
}

// A fresh folder under the temporary directory, removed with the object.
class TTempFolder {
  public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "diodelab-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TTempFolder(const TTempFolder &) = delete;
    TTempFolder &operator=(const TTempFolder &) = delete;
    const std::string &Path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};
