#include "Output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "ExitStatus.h"

namespace {
constexpr std::size_t BlockSize = 1 << 16;
}

EOutputError::EOutputError(int error) : std::runtime_error(std::strerror(error)), error_(error) {}

TCheckedOutput::TBuffer::TBuffer(int fileDescriptor) : fileDescriptor_(fileDescriptor), block_(BlockSize) {
    setp(block_.data(), block_.data() + block_.size());
}

void TCheckedOutput::TBuffer::WriteAll(const char *text, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fileDescriptor_, text, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw EOutputError(errno);
        }
        text += written;
        count -= static_cast<std::size_t>(written);
    }
}

void TCheckedOutput::TBuffer::Drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    // The buffer is emptied first, so a failed block is not written again.
    setp(block_.data(), block_.data() + block_.size());
    WriteAll(block_.data(), pending);
}

TCheckedOutput::TBuffer::int_type TCheckedOutput::TBuffer::overflow(int_type c) {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize TCheckedOutput::TBuffer::xsputn(const char *text, std::streamsize count) {
    const auto size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(size));
        return count;
    }
    Drain();
    if (size < block_.size()) {
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(size));
    } else {
        WriteAll(text, size);
    }
    return count;
}

int TCheckedOutput::TBuffer::sync() {
    Drain();
    return 0;
}

TCheckedOutput::TCheckedOutput(int fileDescriptor) : std::ostream(nullptr), buffer_(fileDescriptor) {
    rdbuf(&buffer_);
    exceptions(std::ios::badbit);
}

void FinishOutput(std::ostream &out) {
    out.flush();
    if (!out) throw EOutputError(EIO);
}

int ReportOutputError(const EOutputError &error, std::ostream &err) {
    if (error.Error() == EPIPE) return BrokenPipeExitStatus;
    err << "diodelab-cli: cannot write the output: " << error.what() << "\n";
    return CannotWriteExitStatus;
}
