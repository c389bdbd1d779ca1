#include "DataReadText.h"

#include <cstring>

#include "VisibleText.h"

using measure::TQuantity;
using measure::TReadErrorKind;
using physics::TLanguage;

std::string QuantityWord(TQuantity quantity, TLanguage language) {
    const bool ja = language == TLanguage::Japanese;
    switch (quantity) {
    case TQuantity::Voltage:
        return ja ? "電圧" : "voltage";
    case TQuantity::Capacitance:
        return ja ? "容量" : "capacitance";
    case TQuantity::Current:
        return ja ? "電流" : "current";
    }
    return {};
}

namespace {

std::string Where(const measure::TReadError &error, const std::string &file, bool ja) {
    std::string where = "'" + VisibleText(file) + "'";
    if (error.Line > 0)
        where += ja ? " " + std::to_string(error.Line) + " 行目" : ", line " + std::to_string(error.Line);
    if (error.Column > 0)
        where +=
            ja ? " " + std::to_string(error.Column) + " 列目" : ", column " + std::to_string(error.Column);
    return where + ": ";
}

std::string Reason(const measure::TReadError &error, bool ja, TLanguage language, const std::string &choice) {
    const std::string text = "'" + VisibleText(error.Text) + "'";
    const std::string quantity = QuantityWord(error.Quantity, language);
    const std::string system = error.SystemError ? std::strerror(error.SystemError) : "";
    switch (error.Kind) {
    case TReadErrorKind::CannotOpen:
        return ja ? "開けません（" + system + "）" : "cannot open it (" + system + ")";
    case TReadErrorKind::IsADirectory:
        return ja ? "ファイルではなくフォルダです" : "this is a folder, not a file";
    case TReadErrorKind::NotARegularFile:
        return ja ? "通常のファイルではありません（FIFO やデバイスは読みません）"
                  : "not a regular file (FIFOs and devices are not read)";
    case TReadErrorKind::ReadFailed:
        return ja ? "読み込み中にエラーが起きました（" + system + "）" : "reading failed (" + system + ")";
    case TReadErrorKind::OutOfMemory:
        return ja ? "メモリが足りません" : "out of memory";
    case TReadErrorKind::Empty:
        return ja ? "ファイルが空です" : "the file is empty";
    case TReadErrorKind::NoDataRows:
        return ja ? "数値の行がありません" : "no row of numbers";
    case TReadErrorKind::LineTooLong:
        return ja ? "行が長すぎます（64 KiB まで）" : "the line is too long (64 KiB at most)";
    case TReadErrorKind::TooManyRows:
        return ja ? "データ行が多すぎます（500 万行まで）" : "too many data rows (5 million at most)";
    case TReadErrorKind::AmbiguousDecimalComma:
        return ja ? "カンマ区切りの行に小数点のカンマがあり、区切りと区別できません（区切りをセミコロンかタブ"
                    "にしてください）"
                  : "decimal commas in a comma-separated line are ambiguous (separate the fields with "
                    "semicolons or "
                    "tabs)";
    case TReadErrorKind::NotANumber:
        return ja ? text + " は数値ではありません" : text + " is not a number";
    case TReadErrorKind::NotFinite:
        return ja ? text + " は有限の数値ではありません" : text + " is not a finite number";
    case TReadErrorKind::MissingCell:
        return ja ? "この列の値がありません" : "the row has no such column";
    case TReadErrorKind::NoColumn:
        return ja ? "見出し（" + VisibleText(error.Text) + "）に" + quantity + "の列がありません（" + choice +
                        " で選べます）"
                  : "the header (" + VisibleText(error.Text) + ") names no " + quantity +
                        " column (choose one with " + choice + ")";
    case TReadErrorKind::TwoColumns:
        return ja ? quantity + "の列が二つあります（" + VisibleText(error.Text) + "）。" + choice +
                        " で選んでください"
                  : "two columns could be the " + quantity + " (" + VisibleText(error.Text) +
                        "); choose one with " + choice;
    case TReadErrorKind::ColumnsNeeded:
        return ja ? "見出しのない " + std::to_string(error.Column) + " 列の表です。" + choice +
                        " で列を選んでください"
                  : std::to_string(error.Column) + " columns and no header naming them; choose with " +
                        choice;
    case TReadErrorKind::BadColumnChoice:
        return ja ? choice + " の " + text + " に当たる列がありません" : choice + ": no column " + text;
    case TReadErrorKind::UnknownUnit:
        return ja ? text + " は" + quantity + "の単位ではありません" : text + " is not a unit of " + quantity;
    case TReadErrorKind::UnitConflict:
        return ja ? "見出しの単位 " + text + " と指定された単位が違います"
                  : "the header gives the unit " + text + ", not the one given";
    case TReadErrorKind::WrongUnit:
        return ja ? "列の単位 " + text + " は" + quantity + "の単位ではありません"
                  : "the column's unit " + text + " is not a unit of " + quantity;
    }
    return {};
}

} // namespace

std::string ReadErrorText(const measure::TReadError &error, const std::string &file, TLanguage language,
                          const std::string &columnChoice) {
    const bool ja = language == TLanguage::Japanese;
    return Where(error, file, ja) + Reason(error, ja, language, columnChoice);
}
