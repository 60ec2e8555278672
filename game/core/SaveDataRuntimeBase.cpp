/*
 * Turns a record into JSON text and back and looks after its one file on disk. Activate must come
 * first, because it sets the path that saving and loading need. Reading runs text through
 * ParseObject and then the derived record's FromJson, leniently for save files and strictly for
 * authored values. A save file that fails to parse goes to SetAside, whose outcome decides whether
 * later saves may write.
 */
#include "game/core/SaveDataRuntimeBase.h"

#include <ctime>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace kt {
namespace {

// The stamp is 16 characters plus the terminator, so it fits the buffer, and it has no colons or
// spaces to trouble a file name.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// On failure, problem receives a phrase without a subject, since the callers put the file's name
// in front of it.
std::optional<ParsedJson> ParseObject(std::string_view text, std::string& problem) {
  try {
    ParsedJson parsed = ParsedJson::parse(text);
    if (parsed.is_object()) return parsed;
    problem = "is not a JSON object";
  } catch (const ParsedJson::exception& error) {
    problem = std::string("is not valid JSON (") + error.what() + ")";
  }
  return std::nullopt;
}

}  // namespace

void SaveDataRuntimeBase::Activate() {
  GetSaveLocationpath(typeName_);
}

void SaveDataRuntimeBase::GetSaveLocationpath(const std::string& savedFileName) {
  savedFilePath = FileSystem::Join(Platform::Current().DataFolder(), savedFileName);
}

std::string SaveDataRuntimeBase::SaveText() const {
  // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
  // would throw and the save would be lost.
  return ToJson().dump(-1, ' ', false, RecordJson::error_handler_t::replace);
}

bool SaveDataRuntimeBase::SaveData() {
  if (savedFilePath.empty()) {
    Log::Error(typeName_ + " was not saved: the record has no file yet (it was never activated)");
    return false;
  }
  if (fileProtected_) {
    Log::Error(typeName_ + " was not saved: the unreadable file " + savedFilePath + " is kept as it is");
    return false;
  }
  if (!FileSystem::WriteAtomic(savedFilePath, SaveText())) {
    Log::Error(typeName_ + " was not saved; play goes on with the values in memory");
    return false;
  }
  return true;
}

void SaveDataRuntimeBase::LoadData() {
  if (savedFilePath.empty()) {
    Log::Error(typeName_ + " was not loaded: the record has no file yet (it was never activated)");
    return;
  }
  // Done before the existence check, so leftovers go even when no save file was ever completed.
  FileSystem::RemoveStaleTemporaries(savedFilePath);
  if (!FileSystem::Exists(savedFilePath)) return;
  const auto text = FileSystem::ReadAll(savedFilePath);
  if (!text) return SetAside("cannot be read");
  std::string problem;
  // Only text that is not a JSON object ends here; a single bad field does not cost the player the
  // whole file.
  if (!ReadSaveText(*text, savedFilePath, &problem)) SetAside(problem);
}

bool SaveDataRuntimeBase::ReadSaveText(std::string_view text, const std::string& source,
                                       std::string* problem) {
  std::string reason;
  const auto parsed = ParseObject(text, reason);
  if (!parsed) {
    if (problem) *problem = reason;
    return false;
  }
  JsonReadContext context(source, JsonReadContext::Mode::Lenient);
  FromJson(*parsed, context);
  return true;
}

std::optional<std::string> SaveDataRuntimeBase::LoadAuthoredValues(const std::string& path) {
  const auto text = FileSystem::ReadAll(path);
  if (!text) return path + ": cannot be read";
  return ParseAuthoredValues(*text, path);
}

std::optional<std::string> SaveDataRuntimeBase::ParseAuthoredValues(std::string_view text,
                                                                    const std::string& source) {
  std::string problem;
  const auto parsed = ParseObject(text, problem);
  if (!parsed) return source + ": " + problem;
  JsonReadContext context(source, JsonReadContext::Mode::Strict);
  // Fields are overwritten as they are read, so a failure found afterwards leaves the record
  // partly changed.
  FromJson(*parsed, context);
  if (context.Failed()) return context.ErrorText();
  return std::nullopt;
}

void SaveDataRuntimeBase::SetAside(const std::string& reason) {
  const std::string stem = savedFilePath + ".unreadable-" + UtcStamp();
  std::string aside = stem;
  // Files set aside within the same second get the suffixes -2, -3 and so on, so an earlier one is
  // not replaced.
  for (int n = 2; FileSystem::Exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  if (FileSystem::Rename(savedFilePath, aside)) {
    Log::Error(typeName_ + " file " + savedFilePath + " " + reason + "; it was moved to " + aside +
               " and the game goes on from the values it had");
  } else {
    // Nothing here clears the flag again, so SaveData and DeleteSavedData both leave the file
    // alone for the rest of this object's life.
    fileProtected_ = true;
    Log::Error(typeName_ + " file " + savedFilePath + " " + reason +
               " and could not be moved aside; it will not be written over, so nothing is saved this run");
  }
}

bool SaveDataRuntimeBase::DoesFileExist() const {
  return !savedFilePath.empty() && FileSystem::Exists(savedFilePath);
}

void SaveDataRuntimeBase::CheckIfNotExist_Save() {
  if (!DoesFileExist()) SaveData();
}

void SaveDataRuntimeBase::DeleteSavedData() {
  if (savedFilePath.empty() || fileProtected_) return;
  FileSystem::Remove(savedFilePath);
}

}  // namespace kt
