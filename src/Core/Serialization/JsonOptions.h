#pragma once

namespace nv::json {

/// The codec contexts as bits, so a type can belong to several.
enum ContextBit : unsigned {
    WireBit = 1,      // CalcWireJsonContext
    NvFilesBit = 2,   // NvJsonContext
    CoreFilesBit = 4, // CoreJsonContext
    AllContextBits = 7,
};

/// The rules of one codec context, fixed when the context is first used.
struct Options {
    ContextBit context;
    /// Wire: member names with the first letter lowered ("useMidKP"); files: as declared ("UseMidKP").
    bool camelCaseNames;
    /// Wire: member names matched ignoring case when read (exact match tried first); files: exact.
    bool ignoreCase;
    /// Wire: null members written as null; files: left out.
    bool writeNulls;
    /// Wire: non-finite doubles as the strings "NaN", "Infinity", "-Infinity"; files: a write error.
    bool namedFloatingLiterals;
    /// Files: two blanks per level, one member per line; wire: compact.
    bool indented;
    int maxDepth = 64;
    /// Files: a leading UTF-8 byte-order mark is passed over, as reading the file as text would.
    bool skipByteOrderMark = false;
};

/// The rules of the per-user files (NvJsonContext, CoreJsonContext): names as declared and matched
/// exactly, null members left out, finite numbers only, indented.
constexpr Options fileOptions(ContextBit context) {
    return Options{.context = context,
                   .camelCaseNames = false,
                   .ignoreCase = false,
                   .writeNulls = false,
                   .namedFloatingLiterals = false,
                   .indented = true,
                   .skipByteOrderMark = true};
}

} // namespace nv::json
