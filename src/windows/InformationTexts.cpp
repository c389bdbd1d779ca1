#include "InformationTexts.h"

// The date and the entry are separated by one full-width space; the first
// line ends in one half-width space.
const std::vector<std::string> UpdateHistoryLines = {
    "2001年8月17日　配布開始 ",
    "2001年8月16日　小改良（結果の単位調整等）",
    "2001年8月14日　ショットキー接合描画に成功",
    "2001年8月13日　ｐｎ接合描画に成功",
    "2001年8月11日　製作開始",
};

// Instruction 2 is one sentence stored as two lines, broken inside a word.
const std::vector<std::string> InstructionLines = {
    "1、ダイオードの種類を選択してください。",
    "2、ショットキー接合の場合はさらにｎ型半導体と金属の接触かｐ型半導体と金属の接",
    "触のどちらかを選択してください。",
    "3、必要があれば数字の値を変更してください。",
    "4、実行ボタンを押せば表示されます。",
    "5、詳細ボタンを押せば空乏層に関するデータが表示されます。",
};

// Eleven lines, the seventh empty; long sentences are broken across lines as
// in the instructions.
const std::vector<std::string> TermsOfUseLines = {
    "このソフトウェアはフリーウェアです。",
    "他の方へ自由に配布していただいて構いませんが、このソフトウェアの使用によって生じ",
    "たいかなる損害についても、作者および作者の研究室は一切の責任を負いません。",
    "不具合を見つけられましたら、研究室のホームページの掲示板（ＢＢＳ）までご報告くだ",
    "さい。",
    "他社のホームページからダウンロードされた方は、改変にご注意ください。",
    "",
    "作者より",
    "このソフトウェアをダウンロードしていただき、ありがとうございました。使ってみたご感",
    "想を、研究室のホームページの同じ掲示板（ＢＢＳ）にお寄せいただければ幸いで",
    "す。",
};

std::string MemoText(const std::vector<std::string> &lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}
