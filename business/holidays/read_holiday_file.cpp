// From a path to a holiday file's days or events: the bytes, their encoding,
// the form, and the reason of a refusal with the path in front.
#include <algorithm>
#include <cstring>
#include <string>

#include "business/holidays/file_bytes.h"
#include "business/holidays/file_fault.h"
#include "business/holidays/holiday_file.h"
#include "business/holidays/ics_values.h"
#include "business/holidays/iso_lines.h"
#include "business/holidays/text_encoding.h"

namespace daykit::business {
namespace {

// Looks only at the last four characters.
bool NamedIcs(std::string_view path) {
  return path.size() >= 4 && SameWord(path.substr(path.size() - 4), ".ics");
}

// Counts the newlines before `at` and adds one, so a position in the first line gives 1.
std::size_t LineAt(std::string_view text, std::size_t at) {
  return static_cast<std::size_t>(
             std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
         1;
}

// The file's text in UTF-8, without a byte-order mark.
std::string TextOf(std::string bytes) {
  const TextStart start = SniffTextStart(bytes);
  if (start.encoding == Encoding::kUtf8) {
    bytes.erase(0, start.mark_length);
  } else {
    // Without a mark the file is refused, not converted. The message puts its extra words before
    // the colon of kSaveAsUtf8, which must therefore contain one.
    if (start.mark_length == 0) {
      throw FileFault{0, std::string(kSaveAsUtf8.substr(0, kSaveAsUtf8.find(':'))) +
                             " without a byte-order mark, which is not read" +
                             std::string(kSaveAsUtf8.substr(kSaveAsUtf8.find(':')))};
    }
    std::string text;
    std::size_t bad_line = 0;
    if (!Utf16ToUtf8(std::string_view(bytes).substr(start.mark_length),
                     start.encoding == Encoding::kUtf16BigEndian, text, bad_line)) {
      throw FileFault{bad_line,
                      "is not UTF-16 here, as its byte-order mark says: save the file "
                      "as UTF-8"};
    }
    bytes = std::move(text);
  }
  // Searched after the conversion, since UTF-16 text has zero bytes in its ordinary characters.
  // Both encodings thus pass the same test, and the line is counted in the UTF-8 text.
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string::npos) {
    throw FileFault{LineAt(bytes, nul), "holds a NUL byte: a holiday file is text"};
  }
  return bytes;
}

int Refused(const char* path, const FileFault& fault, DaykitHolidayFile& file) {
  file = DaykitHolidayFile{};
  file.reason = path;
  if (fault.line > 0) file.reason.append(1, ':').append(std::to_string(fault.line));
  file.reason.append(": ").append(fault.reason);
  return DAYKIT_BUSDAY_BAD_FILE;
}

}  // namespace

// ReadHolidayBytes turns its own FileFaults into a return code, so the FileFault handler here is
// for one thrown while the bytes are read.
int ReadHolidayFile(const char* path, DaykitHolidayFile& file) {
  try {
    return ReadHolidayBytes(ReadFileBytes(path, DAYKIT_HOLIDAY_FILE_MAX_BYTES), path, file);
  } catch (const UnreadableFile& error) {
    file = DaykitHolidayFile{};
    file.reason = std::string(path) + ": cannot be read: " + error.reason;
    return DAYKIT_BUSDAY_CANNOT_READ;
  } catch (const FileFault& fault) {
    return Refused(path, fault, file);
  }
}

// On success the result is filled field by field without being cleared: a file with no days or
// events leaves `first` and `last` as the caller passed them.
int ReadHolidayBytes(std::string bytes, const char* path, DaykitHolidayFile& file) {
  try {
    const std::string text = TextOf(std::move(bytes));
    // Either sign is enough: a path ending in .ics is read as a calendar whatever its text starts
    // with, and a calendar under another name is known by its start.
    file.calendar = NamedIcs(path) || StartsAsCalendar(text);
    if (!file.calendar) {
      file.days = ReadIsoLines(text);
      // unique drops only neighbours that are equal, so the sort must come first; it also puts the
      // earliest and latest day at the ends.
      std::sort(file.days.begin(), file.days.end());
      file.days.erase(std::unique(file.days.begin(), file.days.end()), file.days.end());
      if (!file.days.empty()) {
        file.first = file.days.front();
        file.last = file.days.back();
      }
      return DAYKIT_BUSDAY_OK;
    }
    file.events = ReadIcsEvents(text);
    // The bounds start crossed, so with no events `first` stays above `last` and the test below
    // skips them.
    std::int64_t first = INT64_MAX, last = INT64_MIN;
    for (const HolidayEvent& event : file.events) {
      // Excluded days are not looked at, so `first` may be earlier than the first day that is
      // really a holiday. The front of each list is enough, as both are sorted by first day.
      first = std::min(first, event.start.day);
      if (!event.extra_starts.empty()) first = std::min(first, event.extra_starts.front());
      if (!event.extra_spans.empty()) first = std::min(first, event.extra_spans.front().first);
      // A last start on day 100 with length 3 gives 102. A rule without an end has INT64_MAX,
      // where adding the length would overflow, so large values are taken as they are and cut down
      // by the clamp.
      last = std::max(last, event.last_start > INT32_MAX ? event.last_start
                                                         : event.last_start + event.length - 1);
      // The spans are sorted by their first day, so any of them may end last and all are compared.
      for (const auto& span : event.extra_spans) last = std::max(last, span.second);
    }
    if (first <= last) {
      file.first = static_cast<std::int32_t>(std::clamp<std::int64_t>(first, INT32_MIN, INT32_MAX));
      file.last = static_cast<std::int32_t>(std::clamp<std::int64_t>(last, INT32_MIN, INT32_MAX));
    }
    return DAYKIT_BUSDAY_OK;
  } catch (const FileFault& fault) {
    return Refused(path, fault, file);
  }
}

}  // namespace daykit::business
