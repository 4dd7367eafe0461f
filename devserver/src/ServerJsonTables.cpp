// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "ProblemDocument.h"
#include "ServerInfo.h"

namespace nv::devserver {

void describeJson(JsonTable<ProblemDocument>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Type", &ProblemDocument::type);
    t.member("Title", &ProblemDocument::title);
    t.member("Status", &ProblemDocument::status);
    t.member("Detail", &ProblemDocument::detail);
}

void describeJson(JsonTable<ServerInfo>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Accounts", &ServerInfo::accounts);
    t.member("AuthRequired", &ServerInfo::authRequired);
}

} // namespace nv::devserver
