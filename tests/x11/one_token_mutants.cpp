// The one-token faults a slip of the hand makes in a condition of a C++ source: an `&&` turned
// into `||` and back, one operand of an `&&` dropped, a `!` dropped, a comparison negated. Used by
// mutate_family_rules.sh to see whether the tests catch each.
//
//   one_token_mutants SOURCE            one line per fault: number, line:column, what, the line
//   one_token_mutants SOURCE N OUTPUT   writes SOURCE with fault N made in it to OUTPUT
//   one_token_mutants SOURCE --together OUTPUT N...
//                                       writes the faults listed into one file, to compile once
//
// Operators are told apart from look-alikes by the spaces the project's format puts around a
// binary operator and never inside template brackets or after a type (`T&&`).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct Token
{
    size_t nBegin = 0;
    size_t nEnd = 0;  // one past the last character
    std::string text;
};

struct Mutant
{
    size_t nBegin = 0;  // the source text from nBegin to nEnd is replaced by `replacement`
    size_t nEnd = 0;
    std::string replacement;
    std::string what;
};

// The code's tokens, comments, literals and preprocessor lines left out.
std::vector<Token> Tokenise(const std::string& source)
{
    static const char* const kPunctuators[] = {"&&", "||", "==", "!=", "<=", ">=", "->", "::"};
    std::vector<Token> tokens;
    size_t i = 0;
    bool bLineStart = true;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '\n') {
            bLineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (bLineStart && c == '#') {
            i = source.find('\n', i);
            continue;
        }
        bLineStart = false;
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i) + 2;
            continue;
        }
        const size_t nBegin = i;
        if (c == '"' || c == '\'') {
            for (++i; i < source.size() && source[i] != c; ++i)
                if (source[i] == '\\')
                    ++i;
            ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            while (i < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_'))
                ++i;
        } else {
            i += 1;
            for (const char* pszPunctuator : kPunctuators)
                if (source.compare(nBegin, 2, pszPunctuator) == 0)
                    i = nBegin + 2;
        }
        tokens.push_back({nBegin, i, source.substr(nBegin, i - nBegin)});
    }
    return tokens;
}

bool SpacedOnBothSides(const std::string& source, const Token& token)
{
    return token.nBegin > 0 && token.nEnd < source.size() &&
           std::isspace(static_cast<unsigned char>(source[token.nBegin - 1])) &&
           std::isspace(static_cast<unsigned char>(source[token.nEnd]));
}

// Where an operand of `&&` ends at the level of the operator: an operator of lower precedence, or
// the bracket, comma, statement or `return` around it.
bool EndsOperand(const Token& token)
{
    static const std::set<std::string> kEnds = {"&&", "||", ",", ";", "{",
                                                "}",  "?",  ":", "=", "return"};
    return kEnds.count(token.text) != 0;
}

// The first token of the operand left of tokens[nOperator].
size_t OperandBefore(const std::vector<Token>& tokens, size_t nOperator)
{
    int nDepth = 0;
    size_t i = nOperator;
    while (i > 0) {
        const std::string& text = tokens[i - 1].text;
        if (text == ")" || text == "]")
            ++nDepth;
        else if (text == "(" || text == "[") {
            if (nDepth == 0)
                break;
            --nDepth;
        } else if (nDepth == 0 && EndsOperand(tokens[i - 1]))
            break;
        --i;
    }
    return i;
}

// The last token of the operand right of tokens[nOperator].
size_t OperandAfter(const std::vector<Token>& tokens, size_t nOperator)
{
    int nDepth = 0;
    size_t i = nOperator;
    while (i + 1 < tokens.size()) {
        const std::string& text = tokens[i + 1].text;
        if (text == "(" || text == "[")
            ++nDepth;
        else if (text == ")" || text == "]") {
            if (nDepth == 0)
                break;
            --nDepth;
        } else if (nDepth == 0 && EndsOperand(tokens[i + 1]))
            break;
        ++i;
    }
    return i;
}

std::string Squeezed(const std::string& text)
{
    std::string squeezed;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            squeezed += c;
    return squeezed;
}

std::string Applied(const std::string& source, const Mutant& mutant)
{
    return source.substr(0, mutant.nBegin) + mutant.replacement + source.substr(mutant.nEnd);
}

// Every fault once: two that make the same code (dropping the middle operand of `a && b && c`
// from either side) count as one.
std::vector<Mutant> Mutants(const std::string& source)
{
    const std::vector<Token> tokens = Tokenise(source);
    std::vector<Mutant> candidates;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.text == "!") {
            candidates.push_back({token.nBegin, token.nEnd, "", "drop '!'"});
            continue;
        }
        if (!SpacedOnBothSides(source, token))
            continue;
        if (token.text == "&&") {
            candidates.push_back({token.nBegin, token.nEnd, "||", "'&&' to '||'"});
            const size_t nLeft = OperandBefore(tokens, i);
            const size_t nRight = OperandAfter(tokens, i);
            candidates.push_back({tokens[nLeft].nBegin, tokens[i + 1].nBegin, "",
                                  "drop '" +
                                      Squeezed(source.substr(tokens[nLeft].nBegin,
                                                             token.nEnd - tokens[nLeft].nBegin)) +
                                      "'"});
            candidates.push_back(
                {tokens[i - 1].nEnd, tokens[nRight].nEnd, "",
                 "drop '" +
                     Squeezed(source.substr(token.nBegin, tokens[nRight].nEnd - token.nBegin)) +
                     "'"});
        } else if (token.text == "||") {
            candidates.push_back({token.nBegin, token.nEnd, "&&", "'||' to '&&'"});
        } else {
            static const char* const kNegated[][2] = {{"==", "!="}, {"!=", "=="}, {"<", ">="},
                                                      {">=", "<"},  {">", "<="},  {"<=", ">"}};
            for (const auto& negated : kNegated)
                if (token.text == negated[0])
                    candidates.push_back({token.nBegin, token.nEnd, negated[1],
                                          "'" + token.text + "' to '" + negated[1] + "'"});
        }
    }
    std::vector<Mutant> mutants;
    std::set<std::string> seen;
    for (const Mutant& mutant : candidates)
        if (seen.insert(Squeezed(Applied(source, mutant))).second)
            mutants.push_back(mutant);
    return mutants;
}

// The line of source[nAt], its number and the column of nAt, both from 1.
std::string LineAround(const std::string& source, size_t nAt, int* pnLine, int* pnColumn)
{
    *pnLine = 1;
    for (size_t i = 0; i < nAt; ++i)
        *pnLine += source[i] == '\n';
    const size_t nBegin = source.rfind('\n', nAt) + 1;
    *pnColumn = static_cast<int>(nAt - nBegin) + 1;
    std::string line = source.substr(nBegin, source.find('\n', nAt) - nBegin);
    line.erase(0, line.find_first_not_of(' '));
    return line;
}

// The source's preprocessor lines, once, then each listed fault's source in a namespace of its
// own, mutant_N, its lines named mutant_N.cpp for the compiler's messages. The headers the source
// includes again inside each namespace are guarded against a second inclusion.
std::string Together(const std::string& source, const std::vector<Mutant>& mutants,
                     const std::vector<size_t>& chosen)
{
    std::string together;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind('#', 0) == 0)
            together += line + '\n';
    for (size_t n : chosen) {
        const std::string name = "mutant_" + std::to_string(n);
        together += "namespace " + name + " {\n#line 1 \"" + name + ".cpp\"\n" +
                    Applied(source, mutants[n]) + "\n}  // namespace " + name + "\n";
    }
    return together;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::isdigit(argv[2][0])) &&
        !(argc >= 4 && std::string(argv[2]) == "--together")) {
        std::cerr << "usage: one_token_mutants SOURCE [N OUTPUT | --together OUTPUT N...]\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string source = buffer.str();
    if (!in || source.empty()) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    const std::vector<Mutant> mutants = Mutants(source);
    if (argc == 2) {
        for (size_t n = 0; n < mutants.size(); ++n) {
            int nLine = 0;
            int nColumn = 0;
            const std::string line = LineAround(source, mutants[n].nBegin, &nLine, &nColumn);
            std::cout << n << '\t' << nLine << ':' << nColumn << '\t' << mutants[n].what << '\t'
                      << line << '\n';
        }
        return 0;
    }
    const bool bTogether = std::string(argv[2]) == "--together";
    std::vector<size_t> chosen;
    for (int i = bTogether ? 4 : 2; i < (bTogether ? argc : 3); ++i) {
        chosen.push_back(std::strtoul(argv[i], nullptr, 10));
        if (chosen.back() >= mutants.size()) {
            std::cerr << "no mutant " << argv[i] << "\n";
            return 2;
        }
    }
    std::ofstream out(argv[3]);
    out << (bTogether ? Together(source, mutants, chosen) : Applied(source, mutants[chosen[0]]));
    return out ? 0 : 1;
}
