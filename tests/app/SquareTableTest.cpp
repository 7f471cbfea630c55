// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "app/SquareTable.h"

#include <gtest/gtest.h>

namespace vorselin::app {
namespace {

// The table is the core's layout, headers as the text beside the grid reads them: the
// classical square's diagonals top corner first, as drawn; the book's has none.
TEST(SquareTable, GridIsTheLayoutWithItsHeaders) {
    const SquareGrid classical = GridOf(ClassicalSquareLayout({29, 12, 1975}));
    ASSERT_TRUE(classical.Found);
    EXPECT_EQ(classical.Cells[0][0], QStringLiteral("11"));
    EXPECT_EQ(classical.Cells[1][1], QStringLiteral("55"));
    EXPECT_EQ(classical.Diagonals, (QStringList{QStringLiteral("Темперамент (3-5-7): 5"),
                                                QStringLiteral("Духовность (1-5-9): 7")}));
    EXPECT_EQ(classical.RowHeaders.size(), 3);
    EXPECT_EQ(classical.ColumnHeaders.size(), 3);

    const SquareGrid book = GridOf(BookSquareLayout({29, 12, 1975}));
    EXPECT_EQ(book.RowHeaders.value(0), QStringLiteral("Воля: 4"));
    EXPECT_EQ(book.ColumnHeaders.size(), 3);
    EXPECT_TRUE(book.Diagonals.isEmpty());
    for (const vorselin::SquareSum& sum : BookSquareLayout({29, 12, 1975}).Rows) {
        EXPECT_TRUE(book.RowHeaders.contains(QString::fromStdString(sum.Name + ": " + sum.Value)));
    }
}

} // namespace
} // namespace vorselin::app
