// A program that uses the engine and the comparison as another project would: through the
// public headers only, linked as the installed or added libraries. It prints what it finds,
// and the test compares the output.
#include <vexora/natural_compare.h>
#include <vexora/regex.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

int main() {
    const std::string text = "v2 on 2021-03-04, v10 on 2022-11-05; v1";
    // A view that ends before the text does: the last ", v1" is not part of it.
    const std::string_view view = std::string_view(text).substr(0, text.size() - 4);

    const vexora::Regex date("(\\d{4})-(?<month>\\d\\d)-(\\d\\d)");
    for (const vexora::Match& m : date.FindAll(view)) {
        std::printf("date %.*s year %.*s month %.*s at %zu\n", static_cast<int>(m.Text().size()),
                    m.Text().data(), static_cast<int>(m.Group(1)->size()), m.Group(1)->data(),
                    static_cast<int>(m.Group("month")->size()), m.Group("month")->data(),
                    m.Start());
    }
    std::printf("month is group %d of %d\n", date.GroupNumber("month"), date.GroupCount());

    const vexora::Regex version("v\\d+");
    std::vector<std::string> versions;
    for (const vexora::Match& m : version.FindAll(view)) versions.emplace_back(m.Text());
    std::sort(versions.begin(), versions.end(), vexora::NaturalLess());
    for (const std::string& v : versions) std::printf("version %s\n", v.c_str());

    std::map<std::string, int, vexora::NaturalLess> counts = {{"COM10", 10}, {"COM2", 2}};
    std::printf("COM02 -> %d\n", counts.find(std::string_view("COM02"))->second);

    for (const vexora::PatternDiagnostic& d : vexora::Diagnose("a{2,1}("))
        std::printf("diagnostic at %d: %.*s\n", d.offset, static_cast<int>(d.message.size()),
                    d.message.data());

    // The checked compile, replacement, splitting, the whole-subject match and a walk that a
    // step budget ends.
    std::vector<vexora::PatternDiagnostic> errors;
    if (!vexora::Regex::TryCompile("a[]b", 0, &errors))
        std::printf("refused at %d: %zu error\n", errors[0].offset, errors.size());
    const std::optional<vexora::Regex> checked = vexora::Regex::TryCompile("(?<y>\\d{4})-(\\d\\d)");
    std::printf("%s\n", checked->Replace("due 2024-05", "${y}/$1").c_str());
    for (const std::string_view field : vexora::Regex(",").Split("a,b,,c,,"))
        std::printf("field [%.*s]\n", static_cast<int>(field.size()), field.data());
    const std::optional<vexora::Match> whole = checked->FullMatch("2024-05");
    std::printf("full %d, year %.*s\n", whole.has_value(),
                static_cast<int>(whole->Group("y")->size()), whole->Group("y")->data());
    vexora::MatchContext limited;
    limited.stepBudget = 100000;
    limited.memoization = vexora::MatchContext::Memoization::Never;
    const vexora::Regex slow("(a+?)+?b\\d");
    const std::string many = std::string(40, 'a') + "bc";
    int found = 0;
    vexora::MatchRange walk = slow.FindAll(many, limited);
    for (const vexora::Match& m : walk) found += m.Text().empty() ? 0 : 1;
    std::printf("%d found, stopped %d\n", found, walk.Stopped());
    return 0;
}
