// Whole files read in one piece and new files written durably, for backups, restores and
// exports; each failure comes with a sentence that says what went wrong and where. The writes
// are made through store/file_io, as every write of the store is.
#pragma once

#include <string>
#include <string_view>

namespace credora {

// The text of an errno value, as strerror gives it.
std::string SystemErrorText(int error);

// The whole content of a regular file; false with `error` set otherwise.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes a file that must not exist yet: the bytes go to a temporary file beside it, which is
// flushed and then renamed to `path` only if nothing has that name by then; the folder is
// flushed afterwards. An existing file is never replaced; on failure nothing is left behind.
bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error);

// Replaces `path` with the bytes atomically (temporary beside it, flush, rename, flush the
// folder); on failure the old file is untouched.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace credora
