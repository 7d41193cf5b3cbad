#include "runs/combination_run.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>

#include "base/component_name.h"
#include "engine/output_name.h"
#include "metadata/composite_description.h"
#include "runs/host_layers.h"

namespace fz {

namespace {

// A layer of the focus map with the feature class it shows.
struct SourceLayer {
    int32_t index = 0;
    std::shared_ptr<host::Layer> layer{};
    std::shared_ptr<host::FeatureLayer> featureLayer{};
    std::shared_ptr<host::FeatureClass> featureClass{};

    std::string name() const { return layer->name(); }
    // The layer's files are named after its table, whatever the layer is called.
    LayerLocation location() const {
        return {featureClass->workspacePath(), shapefileNameOf(featureClass->datasetName())};
    }
};

SourceLayer sourceLayer(host::Application& application, int32_t index) {
    SourceLayer source{.index = index};
    source.layer = focusMap(application)->layer(index);
    source.featureLayer = asFeatureLayer(source.layer);
    source.featureClass = featureClassOf(*source.featureLayer);
    return source;
}

// The sources' attributes read, checked and combined; nothing written yet.
struct CombinationInputs {
    std::optional<CombinationRefusal> refusal;
    // Per feature of the first layer, in table order: combined here, or by the layer's cursor.
    std::vector<std::optional<double>> combined;
    std::optional<host::RowValues> combinedByCursor{};
    ValuesFill values() const { return combinedByCursor ? combinedByCursor->made() : ValuesFill(combined); }
    // The position of the source that decided each result, -1 for none; only for an explanation.
    std::vector<int16_t> deciders{};
};

using TakeDegrees = std::function<void(std::span<const std::optional<double>> degrees)>;
using ExpectRows = std::function<void(std::size_t rows)>;

// A pass over the features of a source, with the positions of the attributes it reads.
struct SourcePass {
    std::unique_ptr<host::Cursor> cursor;
    std::vector<int32_t> positions;
};

// An attribute the layer lacks is an error.
SourcePass openPass(const SourceLayer& source, const std::vector<std::string>& fieldNames) {
    SourcePass pass{source.featureLayer->search(true), {}};
    for (const std::string& name : fieldNames) {
        const int32_t at = pass.cursor->findField(name);
        if (at < 0)
            throw AppError(errc::SubscriptOutOfRange, kComponentName,
                           "The layer " + source.name() + " has no attribute " + name);
        pass.positions.push_back(at);
    }
    return pass;
}

// The refusal of value, no degree, of fieldName on the cursor's feature, the row-th of the pass.
CombinationRefusal notADegree(const SourceLayer& source, host::Cursor& cursor, const std::string& fieldName,
                              int64_t row, host::FieldValue value) {
    CombinationRefusal refusal{.reason = CombinationRefusal::Reason::NotADegree};
    refusal.fieldName = fieldName;
    const int32_t objectId = objectIdPosition(*source.featureClass);
    const host::FieldValue id = objectId >= 0 ? cursor.value(objectId) : host::FieldValue{};
    refusal.featureId = std::holds_alternative<double>(id) ? static_cast<int64_t>(std::get<double>(id)) : row;
    refusal.value = std::move(value);
    return refusal;
}

// Every feature of pass, handing take the degrees of fieldNames in table order; the first value
// that is no degree (not a number, or outside 0..1) ends the pass as a refusal. expect is told the
// rows there are at most, where the cursor knows.
std::optional<CombinationRefusal> readDegrees(const SourceLayer& source, SourcePass pass,
                                              const std::vector<std::string>& fieldNames,
                                              const TakeDegrees& take, const ExpectRows& expect = {}) {
    host::Cursor& cursor = *pass.cursor;
    const std::vector<int32_t>& positions = pass.positions;
    // Numbers read as numbers where the cursor can; a number that is no degree is read again below.
    auto* numbers = dynamic_cast<host::NumbersCursor*>(&cursor);
    if (numbers && !numbers->readsNumbers(positions))
        numbers = nullptr;
    if (numbers && expect)
        expect(numbers->rowsAtMost());

    std::vector<std::optional<double>> degrees(fieldNames.size());
    for (int64_t row = 0; numbers ? numbers->nextNumbers(positions, degrees) : cursor.next(); ++row) {
        for (size_t i = 0; i < positions.size(); ++i) {
            if (numbers && (!degrees[i] || (*degrees[i] >= 0 && *degrees[i] <= 1)))
                continue;
            host::FieldValue value = cursor.value(positions[i]);
            const double* number = std::get_if<double>(&value);
            const std::optional<double> degree = number ? asDegree(*number) : std::nullopt;
            if (std::holds_alternative<std::monostate>(value))
                degrees[i].reset();
            else if (degree)
                degrees[i] = *degree;
            else
                return notADegree(source, cursor, fieldNames[i], row, std::move(value));
        }
        take(degrees);
    }
    return std::nullopt;
}

// The source that decided a feature's result, -1 when it has none.
int16_t deciderOf(const CombinationRule& rule, std::span<const std::optional<double>> degrees) {
    const std::optional<size_t> decider = decidingInput(rule, degrees);
    return decider ? static_cast<int16_t>(*decider) : int16_t{-1};
}

// One feature's degrees, read from its layer's attributes in the rule's order, combined as
// readDegrees reads them and readCombination combines them; with deciders, the source that decided
// each feature's result kept there (room for every row).
class DegreesCombination final : public host::RowCombination {
  public:
    DegreesCombination(const CombinationRule& rule, std::vector<int16_t>* deciders)
        : m_rule(rule), m_deciders(deciders) {}
    bool combine(std::size_t row, std::span<std::optional<double>> numbers, std::optional<double>& value,
                 std::size_t& refused) const override {
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (!numbers[i] || (*numbers[i] >= 0 && *numbers[i] <= 1))
                continue;
            const std::optional<double> degree = asDegree(*numbers[i]);
            if (!degree) {
                refused = i;
                return false;
            }
            numbers[i] = degree;
        }
        value = combineDegrees(m_rule, numbers);
        if (m_deciders)
            (*m_deciders)[row] = deciderOf(m_rule, numbers);
        return true;
    }

  private:
    const CombinationRule& m_rule;
    std::vector<int16_t>* m_deciders;
};

// The degrees of one layer combined by its cursor itself, where it can; false when it cannot.
bool combineOnCursor(const SourceLayer& source, SourcePass& pass, const std::vector<std::string>& fieldNames,
                     const CombinationRule& rule, bool explained, CombinationInputs& inputs) {
    auto* combining = dynamic_cast<host::CombiningCursor*>(pass.cursor.get());
    if (!combining || !combining->combinesFrom(pass.positions))
        return false;
    if (explained)
        inputs.deciders.resize(combining->rowsAtMost());
    const DegreesCombination combination(rule, explained ? &inputs.deciders : nullptr);
    host::RowValues& values = inputs.combinedByCursor.emplace();
    if (const std::optional<size_t> refused = combining->combineRest(pass.positions, combination, values))
        inputs.refusal =
            notADegree(source, *pass.cursor, fieldNames[*refused], static_cast<int64_t>(values.made().size()),
                       pass.cursor->value(pass.positions[*refused]));
    if (explained)
        inputs.deciders.resize(values.made().size());
    return true;
}

// The positions in sources of those that lie in a layer, in the sources' order.
std::vector<size_t> sourcesIn(const std::vector<DegreeSource>& sources, int32_t layerIndex) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (sources[i].layerIndex == layerIndex)
            positions.push_back(i);
    }
    return positions;
}

std::vector<std::string> fieldsAt(const std::vector<DegreeSource>& sources,
                                  const std::vector<size_t>& positions) {
    std::vector<std::string> names;
    for (size_t i : positions)
        names.push_back(sources[i].fieldName);
    return names;
}

// Reads every layer once, the first one first. With one layer each feature is combined as it is
// read; with more, every source's degrees are kept, in source order, until the last layer's pass,
// the features matched by position and the counts compared once a layer's pass has ended.
CombinationInputs readCombination(const std::vector<SourceLayer>& layers, const CombinationPlan& plan) {
    CombinationInputs inputs;
    const std::vector<DegreeSource>& sources = plan.sources;
    const size_t width = sources.size();
    const bool explained = !plan.explanationName.empty();
    std::vector<std::optional<double>>& combined = inputs.combined;
    const SourceLayer& first = layers.front();
    const std::vector<size_t> firstSources = sourcesIn(sources, first.index);
    if (layers.size() == 1) {
        const std::vector<std::string> names = fieldsAt(sources, firstSources);
        SourcePass pass = openPass(first, names);
        if (combineOnCursor(first, pass, names, plan.rule, explained, inputs))
            return inputs;
        std::vector<std::optional<double>> row(width);
        inputs.refusal = readDegrees(
            first, std::move(pass), names,
            [&](auto degrees) {
                for (size_t i = 0; i < degrees.size(); ++i)
                    row[firstSources[i]] = degrees[i];
                combined.push_back(combineDegrees(plan.rule, row));
                if (explained)
                    inputs.deciders.push_back(deciderOf(plan.rule, row));
            },
            [&](std::size_t rows) { combined.reserve(rows); });
        return inputs;
    }
    std::vector<std::optional<double>> all;
    const std::vector<std::string> firstNames = fieldsAt(sources, firstSources);
    inputs.refusal = readDegrees(first, openPass(first, firstNames), firstNames, [&](auto degrees) {
        const size_t at = all.size();
        all.resize(at + width);
        for (size_t i = 0; i < degrees.size(); ++i)
            all[at + firstSources[i]] = degrees[i];
    });
    const size_t rows = all.size() / width;
    for (size_t l = 1; l < layers.size() && !inputs.refusal; ++l) {
        const SourceLayer& layer = layers[l];
        const std::vector<size_t> layerSources = sourcesIn(sources, layer.index);
        size_t row = 0;
        const std::vector<std::string> names = fieldsAt(sources, layerSources);
        inputs.refusal = readDegrees(layer, openPass(layer, names), names, [&](auto degrees) {
            if (row < rows) {
                for (size_t i = 0; i < degrees.size(); ++i)
                    all[row * width + layerSources[i]] = degrees[i];
            }
            ++row;
        });
        if (!inputs.refusal && row != rows) {
            CombinationRefusal refusal{.reason = CombinationRefusal::Reason::LayersDoNotMatch};
            refusal.firstLayer = first.name();
            refusal.firstCount = static_cast<int64_t>(rows);
            refusal.secondLayer = layer.name();
            refusal.secondCount = static_cast<int64_t>(row);
            inputs.refusal = std::move(refusal);
        }
    }
    if (inputs.refusal)
        return inputs;
    combined.reserve(rows);
    for (size_t row = 0; row < rows; ++row) {
        const auto degrees = std::span(all).subspan(row * width, width);
        combined.push_back(combineDegrees(plan.rule, degrees));
        if (explained)
            inputs.deciders.push_back(deciderOf(plan.rule, degrees));
    }
    return inputs;
}

const SourceLayer& layerOf(const std::vector<SourceLayer>& layers, const DegreeSource& source) {
    for (const SourceLayer& layer : layers) {
        if (layer.index == source.layerIndex)
            return layer;
    }
    return layers.front();
}

std::vector<LayerLocation> sourceLocations(const std::vector<SourceLayer>& layers,
                                           const std::vector<DegreeSource>& sources) {
    std::vector<LayerLocation> locations;
    for (const DegreeSource& source : sources)
        locations.push_back(layerOf(layers, source).location());
    return locations;
}

// An explanation named as the output would be, or as an attribute the layer has.
// The attribute names of a table, and one more.
std::vector<std::string> namesWith(host::FeatureClass& featureClass, const std::string& more) {
    const std::shared_ptr<host::Fields> fields = featureClass.fields();
    std::vector<std::string> names;
    for (int32_t i = 0; i < fields->fieldCount(); ++i)
        names.push_back(fields->field(i)->name());
    if (!more.empty())
        names.push_back(more);
    return names;
}

// The explanation's name by the 10-character rule, once the table holds outputName too.
std::string explanationNameAfter(host::FeatureClass& featureClass, const std::string& wanted,
                                 const std::string& outputName) {
    return formOutputName(wanted, namesWith(featureClass, outputName),
                          [&featureClass](const std::string& name) { return featureClass.nameFits(name); });
}

std::optional<CombinationRefusal> explanationNameInUse(host::FeatureClass& featureClass,
                                                       const CombinationPlan& plan) {
    if (plan.explanationName.empty())
        return std::nullopt;
    const std::vector<std::string> names = namesWith(featureClass, {});
    const auto fits = [&featureClass](const std::string& name) { return featureClass.nameFits(name); };
    const std::string explanation = formOutputName(plan.explanationName, names, fits);
    if (explanation != formOutputName(plan.wantedName, names, fits) &&
        featureClass.findField(explanation) < 0)
        return std::nullopt;
    CombinationRefusal refusal{.reason = CombinationRefusal::Reason::ExplanationNameInUse};
    refusal.fieldName = explanation;
    return refusal;
}

// The explanation of each feature: the name of the source that decided it.
std::vector<std::string> explanations(const std::vector<DegreeSource>& sources,
                                      const std::vector<int16_t>& deciders) {
    std::vector<std::string> texts;
    texts.reserve(deciders.size());
    for (int16_t decider : deciders)
        texts.push_back(decider < 0 ? std::string() : sources[static_cast<size_t>(decider)].fieldName);
    return texts;
}

int32_t explanationWidth(const std::vector<DegreeSource>& sources) {
    size_t width = 1;
    for (const DegreeSource& source : sources)
        width = std::max(width, source.fieldName.size());
    return static_cast<int32_t>(width);
}

// The record's bytes when they cannot fit in an empty metadata file; nullopt when they can.
std::optional<CombinationRefusal> tooLong(const fzy::CompositeRecord& record) {
    constexpr int64_t kRoom = fzy::kMaxFileLength - fzy::kFirstRecordOffset;
    int64_t needed = 0;
    try {
        needed = static_cast<int64_t>(fzy::encodeCompositeRecord(record).size());
    } catch (const AppError&) {
        // Past what a 16-bit length says: the texts' UTF-8 bytes are at least as many.
        needed = 16;
        for (const std::string* text :
             {&record.attributeName, &record.aliasName, &record.extraText1, &record.extraText2,
              &record.firstAttribute, &record.firstDirectory, &record.firstShapefile, &record.secondAttribute,
              &record.secondDirectory, &record.secondShapefile})
            needed += 2 + static_cast<int64_t>(text->size());
    }
    if (needed <= kRoom)
        return std::nullopt;
    CombinationRefusal refusal{.reason = CombinationRefusal::Reason::DescriptionTooLong};
    refusal.needed = needed;
    refusal.room = kRoom;
    return refusal;
}

CombinationRunOutcome combine(host::Application& application, WriteRoad& road, const CombinationPlan& plan,
                              const std::string& statusText, RunFeedback& feedback) {
    CombinationRunOutcome outcome;
    const std::vector<DegreeSource>& sources = plan.sources;
    if (sources.size() < 2 || plan.rule.weights.size() != sources.size())
        throw runtimeError(errc::InvalidProcedureCall);
    const SourceLayer first = sourceLayer(application, sources.front().layerIndex);
    std::vector<SourceLayer> layers{first};
    for (const DegreeSource& source : sources) {
        if (std::none_of(layers.begin(), layers.end(),
                         [&](const SourceLayer& layer) { return layer.index == source.layerIndex; }))
            layers.push_back(sourceLayer(application, source.layerIndex));
    }
    // The output name is at most the wanted one, cut to the 10-character rule.
    const std::string longestName = plan.wantedName.substr(0, kOutputNameLength);
    if (std::optional<CombinationRefusal> refusal =
            tooLong(compositeRecordOf(longestName, plan, sourceLocations(layers, sources)))) {
        outcome.result = CombinationRunOutcome::Result::Refused;
        outcome.refusal = std::move(refusal);
        return outcome;
    }

    if (std::optional<CombinationRefusal> refusal = explanationNameInUse(*first.featureClass, plan)) {
        outcome.result = CombinationRunOutcome::Result::Refused;
        outcome.refusal = std::move(refusal);
        return outcome;
    }

    LayerLocation location = first.location();
    HeldRecords records(road.records());
    records.lock(location);
    if (editUnderWay(application)) {
        outcome.result = CombinationRunOutcome::Result::Refused;
        outcome.refusal = CombinationRefusal{.reason = CombinationRefusal::Reason::EditUnderWay};
        return outcome;
    }
    const CombinationInputs inputs = readCombination(layers, plan);
    if (inputs.refusal) {
        outcome.result = CombinationRunOutcome::Result::Refused;
        outcome.refusal = inputs.refusal;
        return outcome;
    }

    records.open(location);
    records.store().sweep(location, feedback);
    const std::unique_ptr<TableWriter> table =
        road.tableOf(application, first.featureLayer, first.featureClass);
    if (!plan.explanationName.empty() && !table->takesTextAttributes()) {
        outcome.result = CombinationRunOutcome::Result::Refused;
        outcome.refusal = CombinationRefusal{.reason = CombinationRefusal::Reason::NoExplanationHere};
        return outcome;
    }
    const std::string outputName = table->outputName(plan.wantedName);
    const std::string explanationName =
        plan.explanationName.empty()
            ? std::string()
            : explanationNameAfter(*first.featureClass, plan.explanationName, outputName);
    outcome.unrecorded =
        writeAttribute(*table, records.store(),
                       compositeRecordOf(outputName, plan, sourceLocations(layers, sources), explanationName),
                       inputs.values(), statusText, feedback);
    if (!explanationName.empty())
        table->addTextAttribute(explanationName, explanationWidth(sources),
                                explanations(sources, inputs.deciders));
    records.close();
    return outcome;
}

}  // namespace

fzy::CompositeRecord compositeRecordOf(const std::string& outputName, const CombinationPlan& plan,
                                       const std::vector<LayerLocation>& locations,
                                       const std::string& explanationName) {
    const OperatorDescription& op = describe(plan.rule.op);
    fzy::CompositeDescription description{std::string(op.name), std::nullopt, {}, plan.consistencyRatio, {}};
    if (op.takesGamma)
        description.gamma = plan.rule.gamma;
    // owa's weights go by rank, not by source.
    const bool byRank = plan.rule.op == CombinationOperator::OrderedWeightedAverage;
    if (byRank)
        description.rankWeights = plan.rule.weights;
    for (size_t i = 0; i < plan.sources.size(); ++i) {
        description.sources.push_back({byRank ? std::nullopt : std::optional<double>(plan.rule.weights[i]),
                                       plan.sources[i].fieldName, locations[i].shapefileName,
                                       locations[i].directory});
    }
    description.explanation = explanationName;
    const fzy::DescriptionTexts texts = fzy::describeComposite(description);
    return {outputName,
            static_cast<int16_t>(plan.rule.op),
            outputName,
            texts.extraText1,
            texts.extraText2,
            plan.sources[0].fieldName,
            locations[0].directory,
            locations[0].shapefileName,
            plan.sources[1].fieldName,
            locations[1].directory,
            locations[1].shapefileName};
}

CombinationRunOutcome runCombination(host::Application& application, WriteRoad& road,
                                     const CombinationPlan& plan, const std::string& statusText,
                                     RunFeedback& feedback) {
    try {
        return combine(application, road, plan, statusText, feedback);
    } catch (...) {
        CombinationRunOutcome failed{.result = CombinationRunOutcome::Result::Failed};
        failed.failure = caughtError();
        return failed;
    }
}

}  // namespace fz
