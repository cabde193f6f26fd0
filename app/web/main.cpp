// The game in a web page: the browser machine running the whole program.

#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "platform/web/page_facts.h"
#include "platform/web/web_pc.h"
#include "scores/high_score_file.h"
#include "screens/title_menu.h"

namespace {

// What the page acts on by itself: a tap on a menu line of the title types its key; an import
// is checked against what the game can write.
vorkadel::PageGameFacts gameFacts() {
  vorkadel::PageGameFacts facts;
  // Every catalogue begins a menu line with its key: the Dutch one says which.
  for (const vorkadel::PlacedText& line : vorkadel::titleMenuLines()) {
    const std::string_view text = vorkadel::gameText(vorkadel::Language::Dutch, line.text);
    facts.titleMenu.push_back({line.row, line.column, text.front()});
  }
  facts.highScoreFileBytes = vorkadel::HIGH_SCORE_FILE_BYTES;
  facts.highScoreRecordBytes = vorkadel::HIGH_SCORE_RECORD_LENGTH;
  facts.nameBytes = vorkadel::NAME_LENGTH;
  facts.highestTotal = vorkadel::highestGameTotal();
  return facts;
}

}  // namespace

int main() {
  vorkadel::pageTellFacts(gameFacts());
  vorkadel::ShotWatch shots;
  return vorkadel::runOnWebPage([](vorkadel::Pc& pc) { vorkadel::runVorkadel(pc); }, shots);
}
