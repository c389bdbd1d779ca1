// Output that never reports a failure as success. Every write to standard
// output is checked, the final flush included; the first one that fails
// stops the command (so a sweep into a full disk or a closed pipe does not
// compute its remaining rows into nothing) and is reported with its reason.
#pragma once

#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

// A write that failed, with the errno value that says why.
class EOutputError : public std::runtime_error {
  public:
    explicit EOutputError(int error);
    int Error() const { return error_; }

  private:
    int error_;
};

// A std::ostream over a file descriptor that it does not own. It buffers in
// blocks; a write that fails throws EOutputError out of the stream operation
// that wrote (the stream's exception mask holds badbit, so the stream passes
// the buffer's exception on instead of only setting its state). Interrupted
// and partial writes are continued.
class TCheckedOutput : public std::ostream {
  public:
    explicit TCheckedOutput(int fileDescriptor);
    TCheckedOutput(const TCheckedOutput &) = delete;
    TCheckedOutput &operator=(const TCheckedOutput &) = delete;

  private:
    class TBuffer : public std::streambuf {
      public:
        explicit TBuffer(int fileDescriptor);
        // Writes what is buffered; throws EOutputError when it cannot.
        void Drain();

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char *text, std::streamsize count) override;
        int sync() override;

      private:
        void WriteAll(const char *text, std::size_t count);
        int fileDescriptor_;
        std::vector<char> block_;
    };
    TBuffer buffer_;
};

// Flushes `out`, the last step of every command. Throws EOutputError when the
// flush fails, or when the stream already failed without saying why (a
// stream with no exception mask): then with EIO.
void FinishOutput(std::ostream &out);

// Reports a failed write of standard output on `err` and gives the exit
// status: for a reader that has gone (EPIPE), nothing and
// BrokenPipeExitStatus; otherwise one line with the reason and
// CannotWriteExitStatus.
int ReportOutputError(const EOutputError &error, std::ostream &err);
