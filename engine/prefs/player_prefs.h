#pragma once
// The game's way to read and write the preference store of the running engine.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class PrefStore;

// Keys are passed as they are (the game's key constants are plain literals): no string is built
// to read or write one.
struct PlayerPrefs {
    // Where the facade finds the running world's store: set by the world (engine/core/world.h).
    using Source = PrefStore& (*)();
    static void SetSource(Source source);

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    // Adds delta to the stored int (def when there is none), stopping at the ends of the int
    // range; returns the new value.
    static int AddInt(std::string_view key, std::int64_t delta, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, const std::string& def = "");
    static void SetString(std::string_view key, const std::string& value);

    // Writes made while one is alive reach the disk together when it ends, or not at all:
    // a purchase takes the price and gives the goods in one. Rollback puts back every value
    // written since it began. Nests; reads see the writes at once.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();
        void Rollback();

    private:
        PrefStore* store_;
    };
};

}  // namespace eng
