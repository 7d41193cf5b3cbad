// The host GIS as the component sees it: one interface per role, each with its identifier, reached
// from the application and asked for by identifier (com::query). Host refusals are AppErrors with
// a negative host code and the host's description.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/app_error.h"
#include "platform/com/unknown.h"
#include "platform/host/host_types.h"

namespace fz::host {

class Document;
class Map;
class Layer;
class FeatureClass;
class Cursor;
class StatusBar;
class FieldCalculator;
class DataStatistics;
class ShapefileWorkspaceFactory;
class FeatureLayer;

// --- events the command listens to -------------------------------------------------------------

class DocumentEvents {
  public:
    virtual ~DocumentEvents() = default;
    virtual bool NewDocument() = 0;
    virtual bool OpenDocument() = 0;
    virtual bool ActiveViewChanged() = 0;
    virtual bool BeforeCloseDocument() = 0;
    virtual bool CloseDocument() = 0;
    virtual bool MapsChanged() = 0;
};

class MapActiveViewEvents {
  public:
    virtual ~MapActiveViewEvents() = default;
    virtual void FocusMapChanged() = 0;
    virtual void AfterDraw() = 0;
    virtual void AfterItemDraw() = 0;
    virtual void ContentsChanged() = 0;
    virtual void ContentsCleared() = 0;
    virtual void ItemAdded() = 0;
    virtual void ItemDeleted() = 0;
    virtual void ItemReordered() = 0;
    virtual void SelectionChanged() = 0;
    virtual void SpatialReferenceChanged() = 0;
    virtual void ViewRefreshed() = 0;
};

// --- the application and its document -----------------------------------------------------------

class Application : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"8E52B9A5-307B-11D2-94C9-080009EEBECB"};
    virtual std::shared_ptr<Document> document() = 0;
    virtual std::shared_ptr<StatusBar> statusBar() = 0;
    // An extension by identifier text ("esriEditor.Editor"); nullptr when there is none.
    virtual std::shared_ptr<com::Unknown> findExtension(const std::string& id) = 0;

    // Objects the component creates from the host's classes.
    virtual std::shared_ptr<FieldCalculator> newFieldCalculator() = 0;
    virtual std::shared_ptr<DataStatistics> newDataStatistics() = 0;
    virtual std::shared_ptr<ShapefileWorkspaceFactory> newShapefileWorkspaceFactory() = 0;
    virtual std::shared_ptr<FeatureLayer> newFeatureLayer() = 0;
};

// The map application's own interface: what tells its application apart from other hosts.
class MxApplication : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"0522A5F2-487C-11D0-98BD-00805F7CED21"};
};

// The second kind of creation hook: a helper that gives a map of its own.
class HookHelper : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"62C52249-8A87-4F7B-83F1-829064F5438E"};
};

class MapProvider : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"423DBCA0-B7E6-11D5-A9DE-00104BB6FC1C"};
    virtual std::shared_ptr<Map> map() = 0;
};

class Document : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"0522A5F1-487C-11D0-98BD-00805F7CED21"};
    virtual std::shared_ptr<Map> focusMap() = 0;
    // Events go to every connected sink; a sink is connected at most once.
    virtual void connect(DocumentEvents* sink) = 0;
    virtual void disconnect(DocumentEvents* sink) = 0;
};

// --- maps and layers -------------------------------------------------------------------------------

class EnumLayer {
  public:
    virtual ~EnumLayer() = default;
    virtual void reset() = 0;
    // The next layer, or nullptr after the last.
    virtual std::shared_ptr<Layer> next() = 0;
};

class Map : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"E6BDAA75-4D35-11D0-98BE-00805F7CED21"};
    virtual int32_t layerCount() = 0;
    // The top-level layer at a position from 0; a position out of range is a host error.
    virtual std::shared_ptr<Layer> layer(int32_t index) = 0;
    // Layers supporting the interface named by typeId ("{40A9E885-...}"); with recursive false only
    // the top-level ones, group members excluded.
    virtual std::unique_ptr<EnumLayer> layers(const std::string& typeId, bool recursive) = 0;
    virtual void addLayer(std::shared_ptr<Layer> layer) = 0;
    virtual void connect(MapActiveViewEvents* sink) = 0;
    virtual void disconnect(MapActiveViewEvents* sink) = 0;
};

// The map's Boolean event option, set true when the command starts watching the map.
class ActiveViewEventsOption : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"DD94D76C-836D-11D0-87EC-080009EC732A"};
    virtual void setEventsEnabled(bool enabled) = 0;
    virtual bool eventsEnabled() = 0;
};

class Layer : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"34C20002-4D3C-11D0-92D8-00805F7C28B0"};
    virtual std::string name() = 0;
    virtual void setName(const std::string& name) = 0;
};

class FeatureLayer : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"40A9E885-5533-11D0-98BE-00805F7CED21"};
    virtual std::shared_ptr<FeatureClass> featureClass() = 0;
    virtual void setFeatureClass(std::shared_ptr<FeatureClass> featureClass) = 0;
    virtual bool selectable() = 0;
    // A read-only cursor over all features (no filter).
    virtual std::unique_ptr<Cursor> search(bool recycling) = 0;
};

// --- tables ------------------------------------------------------------------------------------

class Field {
  public:
    virtual ~Field() = default;
    virtual std::string name() = 0;
    virtual std::string aliasName() = 0;
    virtual int16_t type() = 0;
};

class Fields {
  public:
    virtual ~Fields() = default;
    virtual int32_t fieldCount() = 0;
    virtual std::shared_ptr<Field> field(int32_t index) = 0;
};

// A forward pass over the rows of a table. Field positions are those of FeatureClass::fields().
class Cursor {
  public:
    virtual ~Cursor() = default;
    // Position of the attribute of that name in the cursor's table (as FeatureClass::findField), or -1.
    virtual int32_t findField(const std::string& name) = 0;
    // Moves to the next row; false after the last.
    virtual bool next() = 0;
    virtual FieldValue value(int32_t field) = 0;
    // Update cursors only: changes the current row's value and writes the row.
    virtual void setValue(int32_t field, const FieldValue& value) = 0;
    // Update cursors only: makes the writes of the pass durable; ends the pass. A pass that filled
    // an attribute just added may keep the table with it aside, complete, until commit().
    virtual void flush() = 0;
    // Update cursors only: puts what the pass wrote in place, the attribute it filled included;
    // ends the pass first when it is not ended. A pass that fills an attribute just added and ends
    // without commit, or fails, leaves the table without the attribute.
    virtual void commit() = 0;
};

// A cursor that fills one attribute of its rows from values given beforehand itself, faster than
// row by row.
class FillingCursor {
  public:
    virtual ~FillingCursor() = default;
    // Exactly as next() then setValue(target, values[i]) for the i-th row after the current one
    // (a missing value empties the cell), errors included (raised with the rows before them
    // written); rows beyond the values are left as they are and end the pass. Returns how many rows
    // there were after the current one, values.size() + 1 when there were more; none, having done
    // nothing, when it cannot fill target so.
    virtual std::optional<std::size_t> fillRest(int32_t target,
                                                std::span<const std::optional<double>> values) = 0;
};

// A cursor that reads numeric attributes into plain numbers, without a value per cell.
class NumbersCursor {
  public:
    virtual ~NumbersCursor() = default;
    // Whether every one of fields holds numbers, so that nextNumbers reads them.
    virtual bool readsNumbers(std::span<const int32_t> fields) = 0;
    // next(), then numbers[i] = the value of fields[i] on the row as value() gives it (a missing
    // value: none); false after the last row.
    virtual bool nextNumbers(std::span<const int32_t> fields, std::span<std::optional<double>> numbers) = 0;
    // The rows of the pass at most, for whoever keeps a value per row.
    virtual std::size_t rowsAtMost() = 0;
};

// What a pass over numeric attributes makes of each row's numbers (CombiningCursor). Called on
// several threads at once.
class RowCombination {
  public:
    virtual ~RowCombination() = default;
    // The value (none: left without one) of the row-th row of the pass from numbers, one per field
    // read, as value() gives them (none: missing), which it may change; false, with refused its
    // position, when a number is one the combination does not take.
    virtual bool combine(std::size_t row, std::span<std::optional<double>> numbers,
                         std::optional<double>& value, std::size_t& refused) const = 0;
};

// One value per row of a pass, in row order, each made in place by the thread that computes it,
// so that the memory is first touched there and not all at once by the caller.
class RowValues {
  public:
    RowValues() = default;
    // Room for rows values, none made yet.
    explicit RowValues(std::size_t rows)
        : m_slots(std::allocator<std::optional<double>>().allocate(rows)), m_room(rows) {}
    RowValues(RowValues&& other) noexcept { *this = std::move(other); }
    RowValues& operator=(RowValues&& other) noexcept {
        std::swap(m_slots, other.m_slots);
        std::swap(m_room, other.m_room);
        std::swap(m_made, other.m_made);
        return *this;
    }
    // An optional<double> is destroyed by nothing: the room alone is given back.
    ~RowValues() {
        if (m_slots)
            std::allocator<std::optional<double>>().deallocate(m_slots, m_room);
    }

    std::size_t room() const { return m_room; }
    // Makes the value of the row at, below room(); every row below made() is made.
    void make(std::size_t at, std::optional<double> value) { std::construct_at(m_slots + at, value); }
    // The rows before count are made, those after are not.
    void setMade(std::size_t count) { m_made = count; }
    std::span<const std::optional<double>> made() const { return {m_slots, m_made}; }

  private:
    std::optional<double>* m_slots = nullptr;
    std::size_t m_room = 0;
    std::size_t m_made = 0;
};

// A cursor that reads numeric attributes of all its remaining rows itself, faster than row by row,
// into one value per row.
class CombiningCursor {
  public:
    virtual ~CombiningCursor() = default;
    // Whether combineRest reads every one of fields.
    virtual bool combinesFrom(std::span<const int32_t> fields) = 0;
    // The rows of the pass at most.
    virtual std::size_t rowsAtMost() = 0;
    // For each row after the current one, in order: the value combination makes of the numbers of
    // fields, into values, made anew. The first row it refuses ends the pass: the cursor stands on
    // that row (value() reads it), values holding those before it, and the position in fields of
    // the number refused is returned. None when every row was combined, the pass ended.
    virtual std::optional<std::size_t> combineRest(std::span<const int32_t> fields,
                                                   const RowCombination& combination, RowValues& values) = 0;
};

class FeatureClass : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"A0FF4C3A-7B0E-4B5C-9E61-5F0A2C1D4E01"};
    virtual int32_t shapeType() = 0;
    virtual std::shared_ptr<Fields> fields() = 0;
    // Position of the attribute of that name, or -1.
    virtual int32_t findField(const std::string& name) = 0;
    // Adds an attribute; fails when the name exists or the table cannot take it.
    virtual void addField(const std::string& name, int16_t type, const std::string& alias) = 0;
    // Whether a name is short enough for the table's attributes (a shapefile stores 10 bytes in its
    // encoding, where an accented letter may take two); a host without such a limit takes any.
    virtual bool nameFits(const std::string& /*name*/) { return true; }
    // Adds a text attribute of width characters holding values in table order (an empty text leaves
    // the row without a value), in one step; fails as addField does, and with a table that gained or
    // lost rows. A host that cannot add text attributes refuses.
    virtual void addTextField(const std::string& name, int32_t width,
                              const std::vector<std::string>& values) {
        (void)name, (void)width, (void)values;
        throw AppError(errc::InvalidProcedureCall, kComponentName, "This layer cannot take a text attribute");
    }
    // The kind of source, as its host names it ("memory", "CSV"), of a table that no run can read
    // and write (neither a shapefile nor a GeoPackage or PostGIS table); empty for one that runs work on.
    virtual std::string unsupportedSourceKind() { return {}; }
    virtual std::unique_ptr<Cursor> update(bool recycling) = 0;
    virtual std::string aliasName() = 0;
    // The path of the workspace (dataset) that holds the class: a shapefile's directory, where its
    // table really lies once every link is resolved.
    virtual std::string workspacePath() = 0;
    // The name of the class's data in that workspace, whatever a layer or a link calls it: a
    // shapefile's table's own base name. A layer's metadata file and lock are named after it.
    virtual std::string datasetName() { return aliasName(); }
};

// --- workspaces ----------------------------------------------------------------------------------

class FeatureWorkspace {
  public:
    virtual ~FeatureWorkspace() = default;
    virtual std::string pathName() = 0;
    virtual std::shared_ptr<FeatureClass> openFeatureClass(const std::string& name) = 0;
};

class ShapefileWorkspaceFactory {
  public:
    static constexpr com::Guid clsid{"A06ADB96-D95C-11D1-AA81-00C04FA33A15"};
    virtual ~ShapefileWorkspaceFactory() = default;
    virtual std::shared_ptr<FeatureWorkspace> openFromFile(const std::string& directory) = 0;
};

// --- services ------------------------------------------------------------------------------------

class Editor : public virtual com::Unknown {
  public:
    static constexpr com::Guid iid{"A0FF4C3A-7B0E-4B5C-9E61-5F0A2C1D4E02"};
    // The identifier the application finds the editor extension by.
    static constexpr const char* extensionId = "esriEditor.Editor";
    static constexpr int32_t StateNotEditing = 0;
    static constexpr int32_t StateEditing = 1;
    virtual int32_t editState() = 0;
};

class StatusBar {
  public:
    virtual ~StatusBar() = default;
    virtual void setMessage(int32_t pane, const std::string& text) = 0;
};

class FieldCalculator {
  public:
    virtual ~FieldCalculator() = default;
    virtual void setCursor(Cursor* cursor) = 0;
    virtual void setPreExpression(const std::string& code) = 0;
    virtual void setExpression(const std::string& expression) = 0;
    virtual void setField(const std::string& name) = 0;
    // For every row: the pre-expression, then the expression, stored in the field. The first error
    // ends the calculation and is raised; rows already written stay written.
    virtual void calculate() = 0;
};

class DataStatistics {
  public:
    struct Results {
        int32_t count = 0;
        double minimum = 0, maximum = 0, mean = 0, standardDeviation = 0;
    };
    virtual ~DataStatistics() = default;
    virtual void setField(const std::string& name) = 0;
    virtual void setCursor(Cursor* cursor) = 0;
    // The distinct non-missing values, ascending.
    virtual std::vector<FieldValue> uniqueValues() = 0;
    virtual int32_t uniqueValueCount() = 0;
    virtual Results statistics() = 0;
};

}  // namespace fz::host
