/*
 * Builds a replay's file name from its start in UTC, and tells by shape alone whether a name is
 * the recorder's. The start is split into a day, which becomes a calendar date, and the second
 * within it. The two public functions must agree: a change to the printed form needs the same
 * change in the check, or new files are no longer known as the recorder's.
 */
#include "platform/replay/replay_names.h"

#include <cstdio>

namespace vorkadel {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86'400;
constexpr std::string_view DATE_AND_TIME = "9999-99-99_99-99-99";
constexpr int OLDEST_FORM_MOST_RUNS = 100;

struct CivilDate {
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
};

// The proleptic Gregorian date of a day counted from 1970-01-01, in eras of 400 years.
CivilDate civilDate(std::int64_t days) {
  // Moves day 0 to 1 March of year 0, so that a leap day ends its year and the month lengths
  // follow one formula. 1970-01-01 becomes day 135080 of era 4, year 369 of it, day 306, shifted
  // month 10: January, counted to the next year, 1970.
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const std::int64_t dayOfEra = days - era * 146'097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// `form` holds a 9 where the text has any digit.
bool fitsForm(std::string_view text, std::string_view form) {
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '9' ? !isDigit(text[i]) : text[i] != form[i]) return false;
  }
  return true;
}

// A number without a leading zero, within the bounds.
bool isNumberWithin(std::string_view text, int lowest, int highest) {
  // Three digits at most, so the value cannot overflow.
  if (text.empty() || text.size() > 3 || text[0] == '0') return false;
  int value = 0;
  for (char c : text) {
    if (!isDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value >= lowest && value <= highest;
}

}  // namespace

std::string replayFileName(std::int64_t startedAt_unixSeconds, int nth) {
  // Rounds down before 1970 as well, where plain division would round towards zero: -1 gives day
  // -1 and second 86399, 23:59:59 of 1969-12-31.
  const std::int64_t days =
      (startedAt_unixSeconds >= 0 ? startedAt_unixSeconds
                                  : startedAt_unixSeconds - SECONDS_PER_DAY + 1) /
      SECONDS_PER_DAY;
  const std::int64_t second = startedAt_unixSeconds - days * SECONDS_PER_DAY;
  const CivilDate date = civilDate(days);
  char name[64] = {};
  // Fixed widths let names sort as the runs began. An nth above 99 would print three digits, which
  // isRecorderName refuses.
  std::snprintf(name, sizeof name, "%04lld-%02d-%02d_%02d-%02d-%02dZ-%02d%s",
                static_cast<long long>(date.year), date.month, date.day,
                static_cast<int>(second / 3'600), static_cast<int>(second / 60 % 60),
                static_cast<int>(second % 60), nth, REPLAY_EXTENSION);
  return name;
}

bool isRecorderName(std::string_view name) {
  const std::string_view extension = REPLAY_EXTENSION;
  // The length covers both ends, so the date and the extension cannot overlap and the cuts below
  // stay within the name.
  if (name.size() < DATE_AND_TIME.size() + extension.size() ||
      !fitsForm(name.substr(0, DATE_AND_TIME.size()), DATE_AND_TIME) ||
      !name.ends_with(extension)) {
    return false;
  }
  std::string_view rest = name.substr(DATE_AND_TIME.size());
  rest.remove_suffix(extension.size());
  if (rest.empty()) return true;
  if (rest.starts_with("Z-")) {
    return fitsForm(rest, "Z-99") && rest != "Z-00";
  }
  // In the older form a second's first run has no number, so -1 is refused and -2 to -100 are
  // taken.
  return rest[0] == '-' && isNumberWithin(rest.substr(1), 2, OLDEST_FORM_MOST_RUNS);
}

}  // namespace vorkadel
