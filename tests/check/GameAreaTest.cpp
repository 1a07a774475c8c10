// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"

#include <GameArea.h>

#include <gtest/gtest.h>

// The figure the authors' tools work with is the one the game's own window comes to on
// this desktop, border and all.
TEST(GameArea, IsTheGamesPictureAreaOnThisDesktop)
{
    GameWindow game;
    const cv::Size area = GamePictureArea();
    EXPECT_EQ(area, game.PictureAreaSize());
    EXPECT_GT(area.width, area.height);
}
