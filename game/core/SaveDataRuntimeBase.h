#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/core/JsonReadContext.h"
#include "game/core/RecordJson.h"

namespace kt {

// Base of the records saved whole as one JSON file in the data folder, named after the record's
// type. Every write is atomic (the old file or the new one survives any interruption); a failed
// write is logged and the values stay in memory. A file that cannot be parsed is moved aside to
// "<file>.unreadable-<UTC time>", never overwritten, and the values in memory stand.
class SaveDataRuntimeBase {
 public:
  explicit SaveDataRuntimeBase(std::string typeName) : typeName_(std::move(typeName)) {}
  virtual ~SaveDataRuntimeBase() = default;
  SaveDataRuntimeBase(const SaveDataRuntimeBase&) = delete;
  SaveDataRuntimeBase& operator=(const SaveDataRuntimeBase&) = delete;

  // Run by the record's owner when the record is created: sets the file path from the data folder.
  virtual void Activate();
  void GetSaveLocationpath(const std::string& savedFileName);
  const std::string& SavedFilePath() const { return savedFilePath; }

  // Writes the record, replacing the whole file; false (logged) when it could not.
  virtual bool SaveData();
  // Overwrites the fields the file names; nothing when there is no file. Temporaries that an
  // interrupted save left beside the file are removed first.
  void LoadData();
  bool DoesFileExist() const;
  void CheckIfNotExist_Save();
  void DeleteSavedData();

  // Exactly the bytes SaveData writes: compact UTF-8 JSON, keys in field order.
  std::string SaveText() const;
  // Applies a save file's text by the reading rules (missing keys keep their values, unknown keys
  // are ignored, a wrong-typed value is kept with a warning). False, with the reason, when the
  // text is not a JSON object; nothing changes then.
  bool ReadSaveText(std::string_view text, const std::string& source, std::string* problem = nullptr);
  // Authored values must name every field, with the right type, and nothing else. Returns the
  // errors, each naming the file and the key; on errors the record is not to be used.
  std::optional<std::string> LoadAuthoredValues(const std::string& path);
  std::optional<std::string> ParseAuthoredValues(std::string_view text, const std::string& source);

 protected:
  const std::string& TypeName() const { return typeName_; }
  virtual RecordJson ToJson() const = 0;
  virtual void FromJson(const ParsedJson& object, JsonReadContext& context) = 0;

 private:
  void SetAside(const std::string& reason);

  std::string typeName_;
  std::string savedFilePath;
  // Set when an unreadable file could not be moved aside: it is then never written over.
  bool fileProtected_ = false;
};

}  // namespace kt
