/*
 * Checks the JSON form of the account records: login and refresh requests, the token response,
 * account details and the stored token state. Text goes through CalcWire in both directions, and
 * the tests pin member order, explicit nulls and the tolerance for letter case and unfamiliar
 * members.
 */
#include "NvTest.h"

#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Models/Account/AccountInfo.h"
#include "Models/Account/LoginRequest.h"
#include "Models/Account/RefreshRequest.h"
#include "Models/Account/TokenResponse.h"
#include "ModuleWire.h"

using namespace nv;
using namespace modtest;

class AccountRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void requestsAreWrittenInOrder() {
        QCOMPARE(wire(LoginRequest{QStringLiteral("a@b.lk"), QStringLiteral(" p'w "), QStringLiteral("0f"),
                                   QStringLiteral("desk")}),
                 QStringLiteral(
                     R"({"email":"a@b.lk","password":" p\u0027w ","deviceId":"0f","deviceName":"desk"})"));
        QCOMPARE(wire(RefreshRequest{}), QStringLiteral(R"({"refreshToken":null})"));
    }

    void tokenResponseReadsA64BitLifetime() {
        // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit integer can hold. The
        // upper-case TOKENTYPE shows that member names match regardless of case.
        const auto tokens = CalcWire::decode<TokenResponse>(
            R"({"TOKENTYPE":"Bearer","accessToken":"x","expiresIn":4294967296,"refreshToken":"r"})");
        QCOMPARE(tokens.expiresIn, Q_INT64_C(4294967296));
        QCOMPARE(tokens.tokenType, QStringLiteral("Bearer"));
        QVERIFY(readError<TokenResponse>(R"({"expiresIn":3600.5})"));
    }

    void accountInfoSkipsOtherMembers() {
        // The unused "roles" value holds a nested object and array, so skipping it means passing
        // over a whole structure and not just one token.
        const auto info = CalcWire::decode<AccountInfo>(
            R"({"id":7,"roles":["a",{"b":[1]}],"email":"a@b.lk","displayName":null,"isAdmin":true})");
        QCOMPARE(info, (AccountInfo{QStringLiteral("a@b.lk"), std::nullopt, true}));
    }

    void tokenFileState() {
        const AccountTokenStore::State state{QStringLiteral("0123456789abcdef0123456789abcdef"),
                                             std::nullopt};
        QCOMPARE(CalcWire::encode(state),
                 QByteArray(R"({"deviceId":"0123456789abcdef0123456789abcdef","refreshToken":null})"));
        // Members arrive in a different order and letter case than the encoder writes, with an
        // extra one between them.
        const auto read = CalcWire::decode<AccountTokenStore::State>(
            R"({"RefreshToken":"t","other":1,"DEVICEID":"0123456789abcdef0123456789abcdef"})");
        QCOMPARE(read.deviceId, state.deviceId);
        QCOMPARE(read.refreshToken, QStringLiteral("t"));
    }
};

NV_TEST_CLASS(AccountRecordsTest)
#include "AccountRecordsTest.moc"
