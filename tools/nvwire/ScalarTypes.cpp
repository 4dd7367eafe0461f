// The scalar, list and dictionary shapes of the codecs, under the names the wire catalogue uses.

#include "WireTypeRegistry.h"

// Numbers, Boolean and DateTime are plain unless the name ends in a question mark; strings, lists,
// sets and dictionaries are optional. This holds at each level: in List<List<String>> the outer
// list, an inner list and a single string can each be absent. The macro is variadic, so commas
// inside a type such as OrderedMap<int, double> do no harm.
NVWIRE_TYPE("Boolean", bool)
NVWIRE_TYPE("Int32", int)
NVWIRE_TYPE("Int32?", std::optional<int>)
NVWIRE_TYPE("Int64", qint64)
NVWIRE_TYPE("Double", double)
NVWIRE_TYPE("Double?", std::optional<double>)
NVWIRE_TYPE("String", std::optional<QString>)
NVWIRE_TYPE("DateTime", nv::DateTime)
NVWIRE_TYPE("List<Double>", std::optional<QList<double>>)
NVWIRE_TYPE("List<Int32>", std::optional<QList<int>>)
NVWIRE_TYPE("List<String>", std::optional<QList<std::optional<QString>>>)
NVWIRE_TYPE("List<List<String>>", std::optional<QList<std::optional<QList<std::optional<QString>>>>>)
NVWIRE_TYPE("Int32[][]", std::optional<QList<std::optional<QList<int>>>>)
NVWIRE_TYPE("IntSet", std::optional<nv::IntSet>)
NVWIRE_TYPE("Dictionary<Int32,Double>", std::optional<nv::OrderedMap<int, double>>)
NVWIRE_TYPE("Dictionary<String,List<String>>",
            std::optional<nv::OrderedMap<QString, std::optional<QList<std::optional<QString>>>>>)
