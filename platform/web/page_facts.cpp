/*
 * Builds one JSON object out of the program's constants and the game's own facts, and hands it to
 * the page's script in a single call. Each helper returns a finished piece of JSON text, and
 * pageTellFacts joins the pieces by hand, commas and brackets included. Numbers and quoted strings
 * become fields, and fields become objects and lists. The script parses the whole at once, so one
 * malformed piece would lose every fact. Nothing is kept here between calls.
 */
#include "platform/web/page_facts.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/core/video_memory.h"
#include "platform/files/system_calls.h"
#include "platform/replay/replay_source.h"
#include "platform/settings/machine_settings.h"
#include "platform/settings/monitor_colours.h"
#include "platform/settings/setting_list.h"
#include "platform/video/mode_geometry.h"
#include "platform/video/screen_picture.h"

// The script's side is VorkadelFacts (page/page_facts.js).
EM_JS(void, vorkadel_page_take_facts, (const char* json),
      { VorkadelPage.takeFacts(JSON.parse(UTF8ToString(json))); });

namespace vorkadel {

namespace {

// Neither part is escaped: the value must already be JSON text, such as a number, a quoted string,
// a list or an object. A name of row with the value 3 gives "row":3.
std::string field(const char* name, const std::string& value) {
  return std::string("\"") + name + "\":" + value;
}

// Numbers must be text before they are joined: '[' + 5 would add character codes and give 96,
// where '[' + number(5) gives "[5".
std::string number(long long value) {
  return std::to_string(value);
}

std::string menuLines(const std::vector<PageMenuLine>& lines) {
  std::string list;
  for (const PageMenuLine& line : lines) {
    // The comma goes before every item but the first, as JSON allows none after the last; no lines
    // at all give [].
    if (!list.empty()) list += ',';
    list += '{' + field("row", number(line.row)) + ',' + field("column", number(line.column)) +
            ',' + field("key", std::string("\"") + line.key + '"') + '}';
  }
  return '[' + list + ']';
}

// The codes of the languages the game speaks, Dutch first.
std::string languageCodes() {
  std::string list;
  for (const std::string_view code : LANGUAGE_CODES) {
    list += (list.empty() ? "\"" : ",\"") + std::string(code) + '"';
  }
  return '[' + list + ']';
}

std::string colour(Rgb rgb) {
  return '[' + number(rgb.red) + ',' + number(rgb.green) + ',' + number(rgb.blue) + ']';
}

// A lit pixel's colour in the graphics modes and in the text mode.
std::string litColours(VideoAdapter adapter, Monitor monitor) {
  return '{' + field("graphics", colour(litColour(adapter, monitor, false))) + ',' +
         field("text", colour(litColour(adapter, monitor, true))) + '}';
}

// The colour monitor's, and each monochrome monitor's by the word that names it.
std::string monitorColours() {
  std::string hercules;
  for (const auto& [word, monitor] : monitorWords()) {
    if (!hercules.empty()) hercules += ',';
    // The temporary string lasts until the end of this statement, and field copies from it before
    // then.
    hercules += field(std::string(word).c_str(), litColours(VideoAdapter::Hercules, monitor));
  }
  return '{' + field("cga", litColours(VideoAdapter::Cga, Monitor::White)) + ',' +
         field("hercules", '{' + hercules + '}') + '}';
}

// The pixels per metre that a saved picture of each size records: the text mode's and each
// graphics mode's.
std::string pictureAspects(const GrayPicture& textPicture) {
  // The pixels stay empty, since these entries only carry a width and a height to pixelAspect.
  std::vector<GrayPicture> sizes{{textPicture.width, textPicture.height, {}}};
  for (const ModeGeometry& mode : MODE_GEOMETRIES) {
    // An entry without a width is passed over; sizes that occur twice are listed twice.
    if (mode.width > 0) sizes.push_back({mode.width, mode.height, {}});
  }
  std::string list;
  for (const GrayPicture& size : sizes) {
    const PixelAspect aspect = pixelAspect(size);
    if (!list.empty()) list += ',';
    list += '{' + field("width", number(size.width)) + ',' + field("height", number(size.height)) +
            ',' + field("xPerMetre", number(aspect.x_per_metre)) + ',' +
            field("yPerMetre", number(aspect.y_per_metre)) + '}';
  }
  return '[' + list + ']';
}

// What each of the 256 characters shows, as one JSON string of their Unicode forms.
std::string cp437Glyphs() {
  std::string bytes;
  // The counter is an int because an eight-bit one would wrap to 0 and never reach 256.
  for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
  std::string quoted = "\"";
  for (const char byte : cp437ToUtf8(bytes)) {
    // Looking at single bytes is enough: the bytes of a longer UTF-8 sequence are all 128 or more,
    // so none can pass for a quote or a backslash.
    if (byte == '"' || byte == '\\') quoted += '\\';
    quoted += byte;
  }
  return quoted + '"';
}

}  // namespace

void pageTellFacts(const PageGameFacts& game) {
  const GrayPicture blank = renderScreen(ScreenImage{});
  const std::string facts =
      '{' + field("textRows", number(TEXT_ROWS)) + ',' +
      field("textColumns", number(TEXT_COLUMNS)) + ',' +
      field("firstPicture", '{' + field("width", number(blank.width)) + ',' +
                                field("height", number(blank.height)) + '}') +
      ',' + field("tableLockWaitMs", number(TABLE_LOCK_WAIT_MS)) + ',' +
      field("loudestVolume", number(MAX_VOLUME)) + ',' + field("litColours", monitorColours()) +
      ',' + field("pictureAspects", pictureAspects(blank)) + ',' +
      field("titleMenu", menuLines(game.titleMenu)) + ',' + field("cp437", cp437Glyphs()) + ',' +
      field("languages", languageCodes()) + ',' +
      field("highScoreFileBytes", number(static_cast<long long>(game.highScoreFileBytes))) + ',' +
      field("highScoreRecordBytes", number(static_cast<long long>(game.highScoreRecordBytes))) +
      ',' + field("nameBytes", number(static_cast<long long>(game.nameBytes))) + ',' +
      field("highestTotal", number(game.highestTotal)) + ',' +
      field("largestReplayBytes", number(static_cast<long long>(LARGEST_REPLAY_BYTES))) + '}';
  // The script copies and parses the text before this returns, so the string may go afterwards.
  vorkadel_page_take_facts(facts.c_str());
}

}  // namespace vorkadel
