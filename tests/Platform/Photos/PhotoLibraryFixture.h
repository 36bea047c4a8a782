/*
 * Gives photo tests a store and an overriding shared library that both look at one directory in a
 * temporary folder. Rows and statuses go in through the store, and tests read them back from it or
 * through the platform's static calls. The two sides share only what is on disk.
 */
#pragma once
// A photo library in a fresh temporary folder, installed as the shared
// library for the test's lifetime, with helpers to add index rows directly.

#include "TemporaryDirectory.h"

#include <Foundation/ServiceOverride.h>
#include <Photos/PHPhotoLibrary.h>
#include <Photos/PhotoLibraryStore.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PhotosTesting {

inline Photos::AssetRecord record(std::string identifier, std::optional<Foundation::Date> created,
                                  Photos::PHAssetMediaType type = Photos::PHAssetMediaType::image,
                                  bool selected = false) {
    Photos::AssetRecord row;
    row.localIdentifier = std::move(identifier);
    row.creationDate = created;
    row.mediaType = type;
    row.pixelWidth = 4000;
    row.pixelHeight = 3000;
    // The part before the first slash names the file, so "A/L0/001" gives "A.jpg"; without a slash
    // the whole identifier is used. It reads the row's copy because the parameter has been moved
    // from.
    row.fileName = row.localIdentifier.substr(0, row.localIdentifier.find('/')) + ".jpg";
    row.selected = selected;
    return row;
}

class PhotoLibraryTest : public ::testing::Test {
protected:
    PhotoLibraryTest()
        : m_override(Photos::PHPhotoLibrary::libraryWithDirectory(dir.path() / "Library")) {
        auto opened = Photos::PhotoLibraryStore::open(
            dir.path() / "Library", Photos::PhotoLibraryStore::OpenMode::createIfMissing);
        // ASSERT macros return, which a constructor may not do, so the failure is only recorded
        // here.
        if (!opened.ok())
            ADD_FAILURE() << opened.error().localizedDescription;
        else
            store = opened.value();
    }

    void add(const std::vector<Photos::AssetRecord>& rows) {
        // A failed ASSERT leaves this helper, not the test that called it.
        const auto failure = store->insertAssets(rows);
        ASSERT_TRUE(failure.ok()) << failure.error().localizedDescription;
    }
    void authorize(Photos::PHAuthorizationStatus status) {
        ASSERT_TRUE(store->setAuthorizationStatus(Photos::PHAccessLevel::readWrite, status).ok());
    }

    // Identifiers of what the shared library's fetch finds, in its order.
    static std::vector<std::string>
    identifiers(const std::shared_ptr<Photos::PHFetchResult<Photos::PHAsset>>& result) {
        std::vector<std::string> found;
        result->enumerateObjectsUsingBlock(
            [&](const std::shared_ptr<Photos::PHAsset>& asset, std::size_t, bool&) {
                found.push_back(asset->localIdentifier());
            });
        return found;
    }

    // Declared first, so the folder exists when m_override is initialised from its path and
    // outlives both the store and the override.
    TestSupport::TemporaryDirectory dir;
    std::shared_ptr<Photos::PhotoLibraryStore> store;

private:
    Foundation::ServiceOverride<Photos::PHPhotoLibrary> m_override;
};

} // namespace PhotosTesting
