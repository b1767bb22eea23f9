#include "store/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "convert/clock.h"
#include "store/data_dir.h"
#include "store/file_io.h"

namespace credora {

LogStamp AppendLog(std::string_view message) {
  LogStamp stamp;
  stamp.date = DateStamp(DatePicture::DayMonthYear);
  stamp.time = TimeStamp();

  // The message is a zero-terminated text for every caller; a zero byte ends it here too, so
  // the file never holds one.
  const std::size_t end = message.find('\0');
  std::string line(message.substr(0, end));
  line += ',';
  line += stamp.date;
  line += ',';
  line += stamp.time;
  line += "\r\n";

  const std::string path = DataPath(kLogFile);
  bool created = false;
  // O_APPEND: the kernel places the line at the end, after every earlier byte.
  const int fd = file_io::OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, &created);
  if (fd < 0) return stamp;
  struct stat before {};
  if (::fstat(fd, &before) != 0) {
    file_io::CloseQuietly(fd);
    return stamp;
  }
  bool written = file_io::WriteAll(fd, line.data(), line.size()) && ::fsync(fd) == 0;
  // A line cut short (the disk filled up half-way) is taken back, so that the next line does
  // not run on from its stump; should that fail too, nothing more can be done.
  if (!written) static_cast<void>(::ftruncate(fd, before.st_size) == 0);
  if (::close(fd) != 0) written = false;
  if (written && created) written = file_io::SyncDirectoryOf(path);
  stamp.written = written;
  return stamp;
}

}  // namespace credora
