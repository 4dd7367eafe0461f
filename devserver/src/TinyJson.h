#pragma once

// TEMPORARY: a minimal JSON reader and writer for the few flat account messages (sign-in, renewal,
// tokens, account, server information, problem documents) until the project's wire codec serves
// the stand-in server. Do not use it for calculation records; replace it with the codec.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nv::devserver::tinyjson {

/// The top-level members of a JSON object whose values are strings; member names matched without
/// regard to case as the wire rules require. Other members (numbers, objects...) are checked for
/// syntax and skipped. Throws std::invalid_argument for text that is not one JSON object.
[[nodiscard]] std::map<std::string, std::string> readStringMembers(const std::string& text);

/// Writes one flat object, members in the order given.
class ObjectWriter {
public:
    ObjectWriter& string(const std::string& name, const std::optional<std::string>& value);
    ObjectWriter& integer(const std::string& name, long long value);
    ObjectWriter& boolean(const std::string& name, bool value);
    [[nodiscard]] std::string text() const { return m_text + "}"; }

private:
    void name(const std::string& name);
    std::string m_text = "{";
};

[[nodiscard]] std::string quote(const std::string& text);

} // namespace nv::devserver::tinyjson
