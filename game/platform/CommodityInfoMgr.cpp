/*
 * Turns two '|'-separated texts into one ordered list of rows and answers price and id questions
 * from it. The constructor fills the list from the shipped asset; SetStoreInfo later writes only
 * the store price fields of rows that already exist, matched by store id, so a store text applied
 * to an empty list changes nothing but logs each line. Both readers share Lines and Fields, which
 * trim and drop empty parts. Lookups walk the rows from the front, and a miss gives an empty text,
 * 0 or PayProduct::None instead of an error.
 */
#include "game/platform/CommodityInfoMgr.h"

#include <charconv>
#include <optional>

#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/level/ContentAsset.h"

namespace game {

namespace {

constexpr char kSeparator = '|';

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // The last search cannot fail once a first non-blank was found. For " ab " the indexes are 1
    // and 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Trimmed non-empty lines; "\r\n" counts as one break.
std::vector<std::string_view> Lines(std::string_view text) {
    // The views point into the caller's text, which has to outlive them.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        if (!line.empty()) lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Trimmed fields; empty ones are dropped before counting.
std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    while (true) {
        const std::size_t end = line.find(kSeparator);
        std::string_view field = Trim(line.substr(0, end));
        if (!field.empty()) fields.emplace_back(field);
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    return fields;
}

// An English-culture number of any style: blanks, a sign or parentheses, "," group separators,
// "." decimals and an exponent; anything else gives 0.
float ParsePrice(std::string_view text) {
    std::string digits;
    bool negative = false;
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = Trim(text.substr(1, text.size() - 2));
    }
    // Group separators go first because from_chars would stop at them: "1,234.50" is read as
    // 1234.50.
    for (char c : text)
        if (c != ',') digits += c;
    std::string_view number = digits;
    // from_chars accepts no leading '+', so the sign is taken off here. Parentheses already mean
    // negative, "(4.99)" giving -4.99, and a sign inside them makes the text invalid.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        if (negative) return 0;
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    float value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The end check refuses trailing text: for "4.99 USD" the parse stops at the blank, so the
    // result is 0, not 4.99.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size()) return 0;
    return negative ? -value : value;
}

}  // namespace

CommodityInfoMgr::CommodityInfoMgr() {
    if (std::optional<std::string> table = LoadContentAsset(TableAddress)) LoadDefaultInfo(*table);
    else GameLog::LogWarning("CommodityInfoMgr: the commodity table DefaultCommodityInfo is missing; no products");
}

void CommodityInfoMgr::LoadDefaultInfo(std::string_view text) {
    for (std::string_view line : Lines(text)) {
        const std::vector<std::string> fields = Fields(line);
        // "X|id1||4.99" counts as three fields and is refused. Fields after the fourth are
        // ignored.
        if (fields.size() < 4) {
            GameLog::LogErrorFormat("CommodityInfoMgr._loadDefaultInfo, a row needs 4 fields: {0}", line);
            continue;
        }
        const std::optional<PayProduct> product = PayProductFromName(fields[0]);
        if (!product) {
            GameLog::LogErrorFormat("CommodityInfoMgr._loadDefaultInfo, unknown product {0}", fields[0]);
            continue;
        }
        // The first row of a product wins, which keeps Find unambiguous. Store ids are not checked
        // here, so two products may share one.
        if (Find(*product)) {
            GameLog::LogErrorFormat("CommodityInfoMgr._loadDefaultInfo, 重复的 productid {0}", fields[1]);
            continue;
        }
        CommodityInfo info;
        info.StoreId = fields[1];
        info.PriceLabel = fields[2];
        info.PriceValueText = fields[3];
        // A price that cannot be read counts as 0 in totals, while the button still shows the text
        // kept in PriceValueText.
        info.Price = ParsePrice(fields[3]);
        rows_.emplace_back(*product, std::move(info));
    }
}

void CommodityInfoMgr::SetStoreInfo(std::string_view text) {
    for (std::string_view line : Lines(text)) {
        const std::vector<std::string> fields = Fields(line);
        // Lines removes blank lines, but one made only of separators, such as "||", still arrives
        // here without a field.
        if (fields.empty()) continue;
        const std::string& storeId = fields[0];
        // A missing label or amount is stored as empty over any earlier store text, which makes
        // GetPriceText fall back to the table's value.
        const std::string label = fields.size() > 1 ? fields[1] : std::string();
        const std::string amount = fields.size() > 2 ? fields[2] : std::string();
        bool matched = false;
        // No early exit after a match, since several products can carry the same store id.
        for (auto& [product, info] : rows_) {
            if (info.StoreId != storeId) continue;
            info.StorePriceLabel = label;
            info.StorePriceValueText = amount;
            matched = true;
        }
        if (!matched) GameLog::LogErrorFormat("CommodityInfoMgr._setCommodityInfo, 不存在本地productid {0}", storeId);
    }
}

// The pointer leads into rows_, so it holds only until the next row is added.
const CommodityInfo* CommodityInfoMgr::Find(PayProduct product) const {
    for (const auto& [p, info] : rows_)
        if (p == product) return &info;
    return nullptr;
}

std::string CommodityInfoMgr::GetPriceText(PayProduct product) const {
    std::string label;
    std::string amount = "0";
    if (const CommodityInfo* info = Find(product)) {
        // Label and amount fall back separately: a store label "$" without an amount is shown with
        // the table's amount. A whole label such as "4,99 €" is returned alone and its amount
        // ignored.
        label = info->StorePriceLabel.empty() ? info->PriceLabel : info->StorePriceLabel;
        amount = info->StorePriceValueText.empty() ? info->PriceValueText : info->StorePriceValueText;
    }
    return label == "$" ? FormatComposite("{0} {1}", label, amount) : label;
}

float CommodityInfoMgr::GetPrice(PayProduct product) const {
    const CommodityInfo* info = Find(product);
    return info ? info->Price : 0.0f;
}

std::string CommodityInfoMgr::GetStoreId(PayProduct product) const {
    const CommodityInfo* info = Find(product);
    return info ? info->StoreId : std::string();
}

PayProduct CommodityInfoMgr::GetProductByStoreId(std::string_view storeId) const {
    for (const auto& [product, info] : rows_)
        if (info.StoreId == storeId) return product;
    return PayProduct::None;
}

std::string CommodityInfoMgr::GetAllStoreIds() const {
    std::string ids;
    for (std::size_t i = 0; i < rows_.size(); ++i) ids += (i ? "," : "") + rows_[i].second.StoreId;
    return ids;
}

}  // namespace game
