// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Account/AccountInfo.h"
#include "Models/Account/LoginRequest.h"
#include "Models/Account/RefreshRequest.h"
#include "Models/Account/TokenResponse.h"

namespace nv {

void describeJson(JsonTable<AccountInfo>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Email", &AccountInfo::email);
    t.member("DisplayName", &AccountInfo::displayName);
    t.member("IsAdmin", &AccountInfo::isAdmin);
}

void describeJson(JsonTable<LoginRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Email", &LoginRequest::email);
    t.member("Password", &LoginRequest::password);
    t.member("DeviceId", &LoginRequest::deviceId);
    t.member("DeviceName", &LoginRequest::deviceName);
}

void describeJson(JsonTable<RefreshRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("RefreshToken", &RefreshRequest::refreshToken);
}

void describeJson(JsonTable<TokenResponse>& t, JsonIn<CalcWireJsonContext>) {
    t.member("TokenType", &TokenResponse::tokenType);
    t.member("AccessToken", &TokenResponse::accessToken);
    t.member("ExpiresIn", &TokenResponse::expiresIn);
    t.member("RefreshToken", &TokenResponse::refreshToken);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString AccountInfo::toString() const {
    return RecordText::of(*this, QLatin1StringView("AccountInfo"));
}

} // namespace nv
