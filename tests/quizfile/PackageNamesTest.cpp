// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PackageNames.h"

#include <gtest/gtest.h>

#include <string>

// Pins down the three judgements made on names and first bytes in a package: whether a name is
// refused and why, which names count as the same, and what counts as an archive. Refusals are
// texts in which an empty one means the name is taken, so each case gives either no text or the
// part of it to expect.
TEST(PackageNames_Refusal, RefusesWhatClimbsOutAndTakesTheRest)
{
    const struct
    {
        const char* name;
        const char* refusal; // part of it; nullptr when taken
    } cases[] = {
        {"Config/Config.txt", nullptr},
        {"./Config//caff\u00e8.jpg", nullptr},
        {"Config/..gatto.jpg", nullptr},
        {"../fuori.txt", "\u00abfuori\u00bb"},
        {"Config/../../fuori.txt", "esce dalla cartella del quiz"},
        {"/etc/passwd", "\u00e8 un percorso assoluto"},
        {"C:fuori.txt", "nomina un disco"},
        {"c:/Windows/fuori.txt", "nomina un disco"},
        {"Config\\..\\..\\fuori.txt", "contiene una barra rovescia"},
        {"./", "non ha nome"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker with only the bare word stands for a whole sentence to compare, quoted name
        // included; the other texts need only occur somewhere in the refusal.
        const std::string refusal = PackageNames::Refusal(c.name);
        if (c.refusal == nullptr)
            EXPECT_EQ(refusal, "");
        else if (std::string(c.refusal) == "\u00abfuori\u00bb")
            EXPECT_EQ(refusal, "\u00ab../fuori.txt\u00bb esce dalla cartella del quiz");
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
}

TEST(PackageNames_Folded, MakesNamesThatDifferOnlyInLetterCaseOne)
{
    EXPECT_EQ(PackageNames::Folded("Config/CAFF\u00c8.JPG"), PackageNames::Folded("config/caff\u00e8.jpg"));
    // Capitals and small letters lie 0x20 apart here, U+00C0 and U+00E0 for instance, but so do
    // the two signs below, U+00D7 and U+00F7. Shifting the whole range would wrongly make them
    // one.
    EXPECT_EQ(PackageNames::Folded("\u00c0\u00de"), "\u00e0\u00fe");
    // × and ÷ are no letters.
    EXPECT_NE(PackageNames::Folded("\u00d7"), PackageNames::Folded("\u00f7"));
    EXPECT_NE(PackageNames::Folded("gatto.jpg"), PackageNames::Folded("gatti.jpg"));
}

TEST(PackageNames_Archives, KnowsArchivesByNameAndByTheirFirstBytes)
{
    EXPECT_TRUE(PackageNames::NamesArchive("Config/altro.SAGOMARIO"));
    EXPECT_TRUE(PackageNames::NamesArchive("dentro.zip"));
    EXPECT_TRUE(PackageNames::NamesArchive("dentro.tar.gz"));
    EXPECT_FALSE(PackageNames::NamesArchive("gatto.jpg"));
    // A name that is nothing but the extension does not count.
    EXPECT_FALSE(PackageNames::NamesArchive(".zip"));
    EXPECT_TRUE(PackageNames::StartsAsArchive("PK\3\4rest", 8));
    EXPECT_TRUE(PackageNames::StartsAsArchive("\x1f\x8b\x08", 3));
    EXPECT_FALSE(PackageNames::StartsAsArchive("\xff\xd8\xff\xe0", 4));
    // Two bytes are too few to tell, though a ZIP begins with them.
    EXPECT_FALSE(PackageNames::StartsAsArchive("PK", 2));
}
