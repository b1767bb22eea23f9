#include "store/event_log.h"

#include <fcntl.h>

#include "convert/clock.h"
#include "store/data_dir.h"
#include "store/file_io.h"

namespace credora {

std::string ComposeLogLine(std::string_view message, LogStamp& stamp) {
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
  return line;
}

LogStamp AppendLog(std::string_view message) {
  LogStamp stamp;
  const std::string line = ComposeLogLine(message, stamp);

  const std::string path = DataPath(kLogFile);
  // O_APPEND: the kernel places the line at the end, after every earlier byte.
  file_io::File file(path, O_WRONLY | O_APPEND | O_CREAT);
  if (!file.isOpen()) return stamp;
  const long long before = file.size();
  if (before < 0) return stamp;
  bool written = file.writeAt(line.data(), line.size(), before) && file.sync();
  // A line cut short (the disk filled up half-way) is taken back, so that the next line does
  // not run on from its stump; should that fail too, nothing more can be done.
  if (!written) static_cast<void>(file.truncate(before));
  const bool created = file.created();
  if (!file.close()) written = false;
  if (written && created) written = file_io::SyncDirectoryOf(path);
  stamp.written = written;
  return stamp;
}

}  // namespace credora
