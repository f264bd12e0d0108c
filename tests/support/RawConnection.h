#pragma once

#include <filesystem>
#include <map>
#include <string>

struct sqlite3;

namespace bulwark::test {

// A second, independent connection to a store's file, as another program would have.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& path);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Exec(const char* sql);
    // key -> typeof(value) for every row actually in the table.
    std::map<std::string, std::string> Kinds();
    std::string JournalMode();

private:
    sqlite3* db_ = nullptr;
};

}  // namespace bulwark::test
