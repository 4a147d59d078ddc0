#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// Key-value preferences. Writes are visible at once and kept in memory; Save writes the store's
// file. The engine also saves on application pause and quit. Every value that is set comes back
// exactly after a save and a restart: a value that could not (a float that is NaN or infinite, a
// key or text that is not valid UTF-8) is refused when set and the store keeps what it had.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    virtual ~PreferenceStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// False (and nothing changes) when the key is not valid UTF-8.
    bool SetInt(const std::string& key, int value);
    /// False (and nothing changes) for NaN, an infinity or a key that is not valid UTF-8.
    bool SetFloat(const std::string& key, float value);
    /// False (and nothing changes) when the key or the text is not valid UTF-8.
    bool SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    void DeleteAll() { values_.clear(); }
    /// Writes the values to the store's file; false when that failed (the old file then stays as
    /// it was). A store in memory has nothing to write and succeeds.
    virtual bool Save() { return true; }

protected:
    std::map<std::string, Value> values_;
};

/// Persists to a JSON file: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string":
/// "x"}}. A missing file reads as an empty store. A damaged file (not a JSON object) is moved
/// aside as "<name>.damaged" with the copies of earlier damage (AtomicFile::KeepDamaged) and the
/// store starts empty. A file that exists but cannot be read (permissions, an I/O error), or a
/// damaged one that cannot be moved aside, is left alone: the store starts empty and its Save
/// writes nothing and fails, so values that may be whole on disk are never written over. Inside
/// a readable file, an entry that does not hold a value of its kind exactly (an int beyond 32
/// bits or with a fraction, a float beyond the float range or between two floats, an unknown
/// kind) reads as absent, never as another number. Save replaces the file through AtomicFile
/// (its own temporary file, synced, renamed), so an interrupted or failed save keeps the old
/// values on disk.
class FilePreferenceStore final : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::string filePath);
    /// False, and nothing written, when the file could not be read at the start or the write
    /// failed.
    bool Save() override;
    const std::string& FilePath() const { return path_; }

private:
    std::string path_;
    /// The file was there but could not be read or moved aside: it is not written over.
    bool locked_ = false;
};

// Static access to the running engine's preference store.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// These three refuse what PreferenceStore refuses, with false.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// False when the values could not be written.
    static bool Save();
};

}  // namespace engine
