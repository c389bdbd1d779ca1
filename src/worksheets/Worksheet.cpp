#include "Worksheet.h"

#include "Draw.h"

namespace worksheets {

// The templates of the sheet: the eligible ones in a shuffled order, again
// and again until there are enough, so that a sheet repeats a template only
// after it has used every one. Stream 0 of the seed; variant v's problem i
// draws its values from stream v·256 + i.
TWorksheet BuildWorksheet(const TWorksheetOptions &options) {
    TWorksheet sheet;
    sheet.Options = options;
    const std::vector<std::string> eligible = TemplateNames(options.Topic, options.Level);
    TDraw order(options.Seed, 0);
    if (options.Junction) sheet.Templates.push_back(JunctionTemplateName);
    while (static_cast<int>(sheet.Templates.size()) < options.Problems) {
        std::vector<std::string> round = eligible;
        for (std::size_t i = round.size(); i > 1; --i) std::swap(round[i - 1], round[order.Below(i)]);
        for (const std::string &name : round)
            if (static_cast<int>(sheet.Templates.size()) < options.Problems) sheet.Templates.push_back(name);
    }
    for (int v = 1; v <= options.Variants; ++v) {
        TVariant variant;
        variant.Number = v;
        for (std::size_t i = 0; i < sheet.Templates.size(); ++i) {
            TProblem problem = sheet.Templates[i] == JunctionTemplateName
                                   ? JunctionProblem(*options.Junction, options.Language)
                                   : DrawProblem(sheet.Templates[i], options.Seed,
                                                 static_cast<std::uint64_t>(v) * 256 + i, options.Language);
            for (TAsked &asked : problem.Asked) asked.ToleranceRel = options.ToleranceRel;
            variant.Problems.push_back(std::move(problem));
        }
        sheet.Variants.push_back(std::move(variant));
    }
    return sheet;
}

} // namespace worksheets
