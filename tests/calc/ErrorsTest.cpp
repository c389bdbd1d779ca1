#include <gtest/gtest.h>

#include "Errors.h"

namespace {

TEST(Errors, MessagesAreExact) {
    EXPECT_EQ(EConvertError("").Message(), "'' は浮動小数点数ではありません");
    EXPECT_EQ(EConvertError("1,5").Message(), "'1,5' は浮動小数点数ではありません");
    EXPECT_EQ(EInvalidOp().Message(), "不正な浮動小数点数演算命令");
    EXPECT_EQ(EZeroDivide().Message(), "0 による浮動小数点数除算");
    EXPECT_EQ(EOverflow().Message(), "浮動小数点数のオーバーフロー");
}

TEST(Errors, KindsAreNamed) {
    EXPECT_STREQ(ErrorKindName(ErrorKindOf(EConvertError("x"))), "EConvertError");
    EXPECT_STREQ(ErrorKindName(ErrorKindOf(EInvalidOp())), "EInvalidOp");
    EXPECT_STREQ(ErrorKindName(ErrorKindOf(EZeroDivide())), "EZeroDivide");
    EXPECT_STREQ(ErrorKindName(ErrorKindOf(EOverflow())), "EOverflow");
}

TEST(ExceptionReportText, AppendsAPeriodAfterCharactersAboveIt) {
    struct Row {
        const char *message;
        const char *report;
    } rows[] = {
        {"", ""},                                                          // empty stays empty
        {"done.", "done."},                                                // no second period
        {"abc", "abc."},                                                   // letter
        {"x9", "x9."},                                                     // digit
        {"a-", "a-"},                                                      // '-' sorts below '.'
        {"a/", "a/."},                                                     // '/' sorts just above '.'
        {"浮動小数点数のオーバーフロー", "浮動小数点数のオーバーフロー."}, // multi-byte
    };
    for (const Row &row : rows) EXPECT_EQ(ExceptionReportText(row.message), row.report) << row.message;
}

} // namespace
