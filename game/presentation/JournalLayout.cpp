/*
 * Reads the journal's JSON description into a JournalLayout. Each type lists its keys and members
 * in a schema, and the outer schema is built from members of the inner types. Load fetches the
 * text and passes it to Parse, which checks that it is a JSON object and then runs the outer
 * schema over it in strict mode. Both return an error text, or nullopt on success.
 */
#include "game/presentation/JournalLayout.h"

#include "engine/platform/FileSystem.h"

namespace kt {

const RecordSchema<JournalLayout::Box>& JournalLayout::Box::Schema() {
  // Built on the first call and shared by later ones; the language makes this initialisation safe
  // across threads. The other schemas work the same way.
  static const auto schema =
      RecordSchema<Box>().Field("x", &Box::x).Field("y", &Box::y).Field("w", &Box::w).Field("h", &Box::h);
  return schema;
}

const RecordSchema<JournalLayout::Text>& JournalLayout::Text::Schema() {
  static const auto schema = RecordSchema<Text>().Field("en", &Text::en).Field("ar", &Text::ar);
  return schema;
}

const RecordSchema<JournalLayout::Caption>& JournalLayout::Caption::Schema() {
  // The box and the text are records themselves, so their keys are nested objects in the JSON: a
  // caption holds "box" with x, y, w and h, and "text" with en and ar.
  static const auto schema = RecordSchema<Caption>()
                                 .Field("box", &Caption::box)
                                 .Field("fontSize", &Caption::fontSize)
                                 .Field("text", &Caption::text);
  return schema;
}

const RecordSchema<JournalLayout::Entry>& JournalLayout::Entry::Schema() {
  static const auto schema = RecordSchema<Entry>().Field("icon", &Entry::icon).Field("caption", &Entry::caption);
  return schema;
}

const RecordSchema<JournalLayout>& JournalLayout::Schema() {
  using L = JournalLayout;
  // A member added to the struct must be listed here too; otherwise it is never read and keeps its
  // default.
  static const auto schema = RecordSchema<L>()
                                 .Field("backdropPicture", &L::backdropPicture)
                                 .Field("panel", &L::panel)
                                 .Field("panelPicture", &L::panelPicture)
                                 .Field("title", &L::title)
                                 .Field("closeButton", &L::closeButton)
                                 .Field("closePicture", &L::closePicture)
                                 .Field("activitiesTab", &L::activitiesTab)
                                 .Field("totalsTab", &L::totalsTab)
                                 .Field("tabActivePicture", &L::tabActivePicture)
                                 .Field("tabPassivePicture", &L::tabPassivePicture)
                                 .Field("pageFrame", &L::pageFrame)
                                 .Field("pageFramePicture", &L::pageFramePicture)
                                 .Field("list", &L::list)
                                 .Field("rowSpacing", &L::rowSpacing)
                                 .Field("rowFontSize", &L::rowFontSize)
                                 .Field("activityRowHeight", &L::activityRowHeight)
                                 .Field("activityRowPicture", &L::activityRowPicture)
                                 .Field("starRowHeight", &L::starRowHeight)
                                 .Field("starRowPicture", &L::starRowPicture)
                                 .Field("joyRow", &L::joyRow)
                                 .Field("communityRow", &L::communityRow)
                                 .Field("financialRow", &L::financialRow)
                                 .Field("totalsFirstLine", &L::totalsFirstLine)
                                 .Field("totalsLineStep", &L::totalsLineStep)
                                 .Field("totalsFontSize", &L::totalsFontSize)
                                 .Field("totalsValueWidth", &L::totalsValueWidth)
                                 .Field("totalDays", &L::totalDays)
                                 .Field("totalCoins", &L::totalCoins)
                                 .Field("totalDonatedCoins", &L::totalDonatedCoins)
                                 .Field("totalMarketCoins", &L::totalMarketCoins)
                                 .Field("totalSavedCoins", &L::totalSavedCoins)
                                 .Field("joyStars", &L::joyStars)
                                 .Field("commStars", &L::commStars)
                                 .Field("finStars", &L::finStars);
  return schema;
}

std::optional<std::string> JournalLayout::Load(const std::string& path) {
  const auto text = FileSystem::ReadAll(path);
  // Here a value means failure, so callers test for an error and not for a result.
  if (!text) return path + ": cannot be read";
  // The path serves as the source name, so that parse errors name the file.
  return Parse(*text, path);
}

std::optional<std::string> JournalLayout::Parse(std::string_view text, const std::string& source) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which is not
  // an object, so it ends in the same error as a valid array or number.
  const ParsedJson parsed = ParsedJson::parse(text, nullptr, false);
  if (!parsed.is_object()) return source + ": is not a JSON object";
  // In strict mode a missing key is an error, so defaults such as the row spacing of 12 do not
  // stand in for it.
  JsonReadContext context(source, JsonReadContext::Mode::Strict);
  // Reads straight into this object, so a failed read can leave it partly changed.
  Schema().Read(*this, parsed, context);
  if (context.Failed()) return context.ErrorText();
  return std::nullopt;
}

}  // namespace kt
