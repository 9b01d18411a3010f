#pragma once
// Whole files as bytes, for the build tools and the tests that read what the
// build wrote.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace quorvan {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);

// Writes beside the target and renames over it, so that a reader never sees
// half a file; false when any step fails.
bool WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace quorvan
