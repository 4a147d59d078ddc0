#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// Key-value preferences. Writes are visible at once and kept in memory; Save writes the store's
// file. The engine also saves on application pause and quit.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    virtual ~PreferenceStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value) { values_[key] = value; }
    void SetFloat(const std::string& key, float value) { values_[key] = value; }
    void SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    void DeleteAll() { values_.clear(); }
    virtual void Save() {}

protected:
    std::map<std::string, Value> values_;
};

// Persists to a JSON file. A missing or damaged file reads as an empty store; Save replaces the
// file atomically (temporary file, then rename), so an interrupted save keeps the old values.
class FilePreferenceStore final : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::string filePath);
    void Save() override;
    const std::string& FilePath() const { return path_; }

private:
    std::string path_;
};

// Static access to the running engine's preference store.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
