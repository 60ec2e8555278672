#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/core/RecordSchema.h"

namespace kt {

// The journal screen as a designer authors it (content/layouts/journal.json): where its parts
// sit, their pictures and sizes, and every text in both languages. Read strictly: a missing,
// misspelt or mistyped key is an error naming the file and the key.
struct JournalLayout {
  // A rectangle by its centre in its parent's space (y downwards) and its size.
  struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    static const RecordSchema<Box>& Schema();
  };
  struct Text {
    std::string en, ar;
    const std::string& In(bool arabic) const { return arabic ? ar : en; }
    static const RecordSchema<Text>& Schema();
  };
  struct Caption {
    Box box;
    float fontSize = 40;
    Text text;
    static const RecordSchema<Caption>& Schema();
  };
  // A row kind of the list or a line of the totals: its icon and its caption.
  struct Entry {
    std::string icon;
    Text caption;
    static const RecordSchema<Entry>& Schema();
  };

  std::string backdropPicture;
  Box panel;
  std::string panelPicture;
  Caption title;
  Box closeButton;
  std::string closePicture;
  Caption activitiesTab;
  Caption totalsTab;
  std::string tabActivePicture;
  std::string tabPassivePicture;
  Box pageFrame;
  std::string pageFramePicture;

  // The list page, inside the frame.
  Box list;
  float rowSpacing = 12;
  float rowFontSize = 38;
  float activityRowHeight = 96;
  std::string activityRowPicture;
  float starRowHeight = 88;
  std::string starRowPicture;
  Entry joyRow;
  Entry communityRow;
  Entry financialRow;

  // The totals page, inside the frame: one line per total, from the first line down.
  Box totalsFirstLine;
  float totalsLineStep = 86;
  float totalsFontSize = 42;
  float totalsValueWidth = 220;
  Entry totalDays;
  Entry totalCoins;
  Entry totalDonatedCoins;
  Entry totalMarketCoins;
  Entry totalSavedCoins;
  Entry joyStars;
  Entry commStars;
  Entry finStars;

  // The errors, each naming the file and the key; on errors the layout is not to be used.
  std::optional<std::string> Load(const std::string& path);
  std::optional<std::string> Parse(std::string_view text, const std::string& source);

  static const RecordSchema<JournalLayout>& Schema();
};

}  // namespace kt
