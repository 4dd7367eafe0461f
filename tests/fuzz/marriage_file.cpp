// The marriage file reader on any content: it gives a pair, none, or refuses the file with a
// std::runtime_error; nothing else. A pair it gives is saved without refusal, and what the writer wrote
// reads back to itself: a file the program wrote always opens again.

#include "FuzzSupport.h"

#include "Services/Marriage/MarriageFileManager.h"

#include <stdexcept>

namespace {

std::optional<nv::MarriageFileResult> load(const QString& path) {
    try {
        return nv::MarriageFileManager::load(path);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

nv::MarriageFileResult saveAndLoad(const nv::MarriageFileResult& pair, const QString& path) {
    try {
        nv::MarriageFileManager::save(path, pair.girlRequest, pair.girlMetadata, pair.boyRequest,
                                      pair.boyMetadata);
        if (const auto loaded = nv::MarriageFileManager::load(path))
            return *loaded;
        std::fprintf(stderr, "fuzz: the written pair is no marriage file\n");
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "fuzz: the read pair could not be written and read: %s\n", error.what());
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = nv::fuzz::scratch().filePath(QStringLiteral("pair.vrhm"));
    nv::fuzz::writeFile(path, data, size);
    const auto pair = load(path);
    if (!pair)
        return 0;
    const QString written = nv::fuzz::scratch().filePath(QStringLiteral("written.vrhm"));
    const nv::MarriageFileResult once = saveAndLoad(*pair, written);
    const nv::MarriageFileResult twice = saveAndLoad(once, written);
    nv::fuzz::requireSame(once.toString().toUtf8(), twice.toString().toUtf8(),
                          "a written marriage file reads back differently");
    return 0;
}
