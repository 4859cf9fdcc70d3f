/*
 * Reads old game progress from a .NET binary serialization stream into a SaveDataGameManager.
 * Parser goes through the records once and builds a neutral graph in nodes_, ids_ and layouts_,
 * leaving references as bare ids because an object may be named before its record arrives. Mapper
 * then looks up the wanted members by name in the finished graph. Both count what they build
 * through Parser::Spend and report malformed data through Parser::Fail, and Read turns these
 * exceptions into a returned GameError.
 */
#include "save/LegacyProgressReader.h"

#include "save/SaveDataGameManager.h"

#include <cstring>
#include <deque>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The numbers are the tag bytes of the stream. ReadType and PeekType cast a byte without checking
// it, so a RecordType may hold a value outside this list; the default case in ParseRecord refuses
// it.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Range checks compare a byte with PrimitiveArray, which must therefore stay the highest value,
// and the numbers must stay without gaps.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The number 4 is not in the list, so ReadPrimitiveType tests a byte against the listed values
// instead of a range.
enum class Primitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// One value of the object graph, in the reader's own neutral form.
struct Value {
    enum class Kind { Null, Bool, Int, UInt, Real, Text, Ref, Node };
    Kind kind = Kind::Null;
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
    std::string text;
    // The object id to look up in ids_, which may not be there until the whole stream is read.
    std::int32_t ref = 0;
    // An index into the parser's nodes_, not a pointer, because that vector moves its elements as
    // it grows.
    std::size_t node = 0;
};

// The layout of a class as its first record describes it. It is built once: every instance of the
// class, the first and the ones that refer to it by id, points at it rather than copying it.
struct ClassLayout {
    std::string name;
    // names, types and primitives run in parallel: entry m of each describes the same member, and
    // entry m of Node::values holds it.
    std::vector<std::string> names;
    std::vector<BinaryType> types;
    std::vector<Primitive> primitives; // per member, meaningful for Primitive and PrimitiveArray
};

// A class instance (named members, in its layout's order) or an array (unnamed elements).
struct Node {
    bool isArray = false;
    // Points into the parser's layouts_, so a node is usable only while its parser lives; null for
    // arrays.
    const ClassLayout* layout = nullptr; // class instances only
    std::vector<Value> values;
};

constexpr std::size_t kMaxMembers = 4096;
constexpr std::size_t kMaxValues = 1u << 20;
// What one entry of an id table costs beyond its value, about (hash node and bucket).
constexpr std::size_t kIdEntryBytes = 48;

// Run comes first; Root, Resolve, NodeOf and the name lookups then serve the graph, which no
// longer changes. The graph copies its strings, so it does not point into the stream.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    void Run()
    {
        if (bytes_.size() > LegacyProgressReader::kMaxStreamBytes)
            throw GameError("legacy progress stream is larger than " +
                                std::to_string(LegacyProgressReader::kMaxStreamBytes) + " bytes",
                            ErrorCode::TooLarge);
        if (ReadType() != RecordType::SerializedStreamHeader) Fail("the stream does not start with a header");
        rootId_ = I32();
        I32(); // header id, unused
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            // Peeked rather than read, because ParseRecord takes the type byte itself and has no
            // case for MessageEnd.
            const RecordType type = PeekType();
            if (type == RecordType::MessageEnd) {
                ++pos_;
                break;
            }
            // Strings, objects and arrays may stand at the top; a null, a reference or a number
            // may not. A run of nulls is refused too, inside ParseRecord, for want of a counter.
            const Value v = ParseRecord(0, false);
            if (v.kind != Value::Kind::Node && v.kind != Value::Kind::Text) Fail("a top-level record that is not an object");
        }
        if (pos_ != bytes_.size()) Fail("bytes after the end of the message");
    }

    // The root object's value.
    const Value& Root() const { return Resolve(MakeRef(rootId_)); }
    // Follows a reference; other values are returned as they are.
    const Value& Resolve(const Value& v) const
    {
        // One step is enough: Register is only called with text and node values, so no entry of
        // ids_ is itself a reference.
        if (v.kind != Value::Kind::Ref) return v;
        const auto it = ids_.find(v.ref);
        if (it == ids_.end()) Fail("a reference to the missing object " + std::to_string(v.ref));
        return it->second;
    }
    // The caller must have checked that v is a Node; for other kinds the index is just the default
    // 0.
    const Node& NodeOf(const Value& v) const { return nodes_[v.node]; }
    // Arrays have no layout and get the empty member list, so a lookup by name in one finds
    // nothing. That list is a member so that the returned reference stays valid.
    const std::vector<std::string>& NamesOf(const Node& node) const { return node.layout ? node.layout->names : noNames_; }
    const std::string& ClassNameOf(const Node& node) const { return node.layout ? node.layout->name : noName_; }

    // Counts bytes of what the read builds (the parser's graph and the record it fills) against
    // the limit; past it the read is refused.
    void Spend(std::size_t bytes) const
    {
        // built_ is mutable so that Mapper, which holds a const Parser, draws on the same
        // allowance.
        built_ += bytes;
        if (built_ > LegacyProgressReader::kMaxBuiltBytes)
            throw GameError("legacy progress stream: it builds more than " +
                                std::to_string(LegacyProgressReader::kMaxBuiltBytes) + " bytes (byte " +
                                std::to_string(pos_) + ")",
                            ErrorCode::TooLarge);
    }
    std::size_t BytesBuilt() const { return built_; }

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw GameError("legacy progress stream: " + what + " (byte " + std::to_string(pos_) + ")", ErrorCode::Malformed);
    }

private:
    static Value MakeRef(std::int32_t id)
    {
        Value v;
        v.kind = Value::Kind::Ref;
        v.ref = id;
        return v;
    }

    // --- bytes ---
    void Need(std::size_t n) const
    {
        // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could for
        // a huge n.
        if (bytes_.size() - pos_ < n) Fail("the stream ends early");
    }
    std::uint8_t U8()
    {
        Need(1);
        return bytes_[pos_++];
    }
    template <class T>
    T Fixed()
    {
        Need(sizeof(T));
        // The format is little-endian, like every platform this game runs on.
        T value;
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }
    std::int32_t I32() { return Fixed<std::int32_t>(); }
    std::int32_t Count(const char* what, std::size_t limit)
    {
        const std::int32_t n = I32();
        // The sign is tested first: a negative count would turn into a huge size_t. The limit
        // itself is still accepted.
        if (n < 0 || static_cast<std::size_t>(n) > limit) Fail(std::string("a ") + what + " of " + std::to_string(n));
        return n;
    }
    std::string Lps()
    {
        // Length as 7 bits per byte, low bits first, at most five bytes.
        std::uint32_t length = 0;
        // The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300. The fifth byte is shifted by
        // 28, so a sixth would need 35 and is refused.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("a string length that does not end");
            const std::uint8_t b = U8();
            length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) Fail("a string that is too long");
        // Checked before the string is built, so a false length cannot cause an allocation larger
        // than the stream.
        Need(length);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }
    RecordType PeekType() const
    {
        Need(1);
        return static_cast<RecordType>(bytes_[pos_]);
    }
    RecordType ReadType() { return static_cast<RecordType>(U8()); }

    Primitive ReadPrimitiveType()
    {
        const auto p = static_cast<Primitive>(U8());
        switch (p) {
        case Primitive::Boolean: case Primitive::Byte: case Primitive::Char: case Primitive::Decimal:
        case Primitive::Double: case Primitive::Int16: case Primitive::Int32: case Primitive::Int64:
        case Primitive::SByte: case Primitive::Single: case Primitive::TimeSpan: case Primitive::DateTime:
        case Primitive::UInt16: case Primitive::UInt32: case Primitive::UInt64:
            return p;
        }
        Fail("an unknown primitive type " + std::to_string(static_cast<int>(p)));
    }

    // The extra type information a member or element type carries: the primitive of a primitive
    // (array) type, Int32 for the others, whose class names are read and dropped.
    Primitive ReadAdditionalInfo(BinaryType type)
    {
        // Each case must take exactly the bytes its type carries, or the next field would be read
        // from the wrong place. A Class has its name and a library id, a SystemClass the name
        // alone.
        switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return ReadPrimitiveType();
        case BinaryType::SystemClass: Lps(); break;
        case BinaryType::Class: Lps(); I32(); break;
        default: break;
        }
        return Primitive::Int32;
    }

    // Folds the stream's types into a few kinds: signed integers to Int, unsigned ones to UInt,
    // both float widths to Real, Decimal and Char to Text. TimeSpan and DateTime stay raw 64-bit
    // numbers. Text is not charged here; the callers wrap the result in Spent.
    Value ReadPrimitive(Primitive p)
    {
        Value v;
        auto asInt = [&](std::int64_t x) { v.kind = Value::Kind::Int; v.i = x; };
        auto asUInt = [&](std::uint64_t x) { v.kind = Value::Kind::UInt; v.u = x; };
        switch (p) {
        case Primitive::Boolean: {
            const std::uint8_t b = U8();
            if (b > 1) Fail("a boolean that is neither 0 nor 1");
            v.kind = Value::Kind::Bool;
            v.b = b == 1;
            break;
        }
        case Primitive::Byte: asUInt(U8()); break;
        case Primitive::SByte: asInt(static_cast<std::int8_t>(U8())); break;
        case Primitive::Int16: asInt(Fixed<std::int16_t>()); break;
        case Primitive::UInt16: asUInt(Fixed<std::uint16_t>()); break;
        case Primitive::Int32: asInt(Fixed<std::int32_t>()); break;
        case Primitive::UInt32: asUInt(Fixed<std::uint32_t>()); break;
        case Primitive::Int64: case Primitive::TimeSpan: case Primitive::DateTime: asInt(Fixed<std::int64_t>()); break;
        case Primitive::UInt64: asUInt(Fixed<std::uint64_t>()); break;
        case Primitive::Single: v.kind = Value::Kind::Real; v.d = Fixed<float>(); break;
        case Primitive::Double: v.kind = Value::Kind::Real; v.d = Fixed<double>(); break;
        case Primitive::Decimal: v.kind = Value::Kind::Text; v.text = Lps(); break;
        case Primitive::Char: {
            // One character in UTF-8: the lead byte gives the length.
            const std::uint8_t lead = U8();
            // Finds the number of bytes after the lead from its high bits: 0xC3 >> 5 is 0x6, so
            // one more; 0xE2 >> 4 is 0xe, so two. The 4 marks a byte that cannot start a
            // character, such as 0x80.
            const std::size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : 4;
            if (extra == 4) Fail("a character that is not UTF-8");
            Need(extra);
            v.kind = Value::Kind::Text;
            v.text.assign(1, static_cast<char>(lead));
            v.text.append(reinterpret_cast<const char*>(bytes_.data() + pos_), extra);
            pos_ += extra;
            break;
        }
        }
        return v;
    }

    // --- records ---
    void Register(std::int32_t id, const Value& v)
    {
        if (id == 0) Fail("an object without an id");
        // The table keeps its own copy of a string, paid for here; the copy that goes to the
        // enclosing member is paid for by Spent.
        Spend(kIdEntryBytes + v.text.size());
        if (!ids_.emplace(id, v).second) Fail("the object id " + std::to_string(id) + " twice");
    }
    void CountRecord()
    {
        if (++records_ > LegacyProgressReader::kMaxRecords) Fail("more records than allowed");
    }
    void CountValues(std::size_t n)
    {
        // Called with the declared count before any slot is reserved, so an excessive count fails
        // ahead of the allocation.
        values_ += n;
        if (values_ > kMaxValues) Fail("more values than allowed");
        Spend(n * sizeof(Value));
    }
    // A value that carries text costs its text beyond the slot CountValues paid for.
    Value Spent(Value v) const
    {
        Spend(v.text.size());
        return v;
    }
    std::size_t NewNode(Node node)
    {
        Spend(sizeof(Node));
        nodes_.push_back(std::move(node));
        return nodes_.size() - 1;
    }
    static Value NodeValue(std::size_t index)
    {
        Value v;
        v.kind = Value::Kind::Node;
        v.node = index;
        return v;
    }

    // Reads one record. Library records are taken in passing. nullRun receives the count of an
    // ObjectNullMultiple record, which only arrays accept.
    Value ParseRecord(int depth, bool inArray, std::size_t* nullRun = nullptr)
    {
        // Each nested member or element passes depth + 1, which bounds the recursion and with it
        // the call stack.
        if (depth > LegacyProgressReader::kMaxDepth) Fail("objects nested too deeply");
        RecordType type = ReadType();
        // Library records are accepted before any other record and yield no value; each one still
        // counts towards kMaxRecords.
        while (type == RecordType::BinaryLibrary) {
            CountRecord();
            I32(); // library id; the library's name is not used
            Lps();
            type = ReadType();
        }
        CountRecord();
        switch (type) {
        case RecordType::ClassWithId: {
            // The object's own id comes first, then the id of an earlier object whose record
            // spelled out the class; layoutIds_ is keyed by that object's id.
            const std::int32_t id = I32();
            const std::int32_t metadataId = I32();
            const auto it = layoutIds_.find(metadataId);
            if (it == layoutIds_.end()) Fail("a class record that refers to the unknown class of object " + std::to_string(metadataId));
            return ParseMembers(id, *it->second, depth);
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            ClassLayout layout;
            const std::int32_t id = I32();
            layout.name = Lps();
            const std::int32_t members = Count("member count", kMaxMembers);
            for (std::int32_t m = 0; m < members; ++m) layout.names.push_back(Lps());
            const bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            // Records without types leave these defaults: each member is then read as a full
            // record, and the primitive is not consulted.
            layout.types.assign(members, BinaryType::Object);
            layout.primitives.assign(members, Primitive::Int32);
            if (typed) {
                // All type bytes come first and the extra information follows in a second run, so
                // the two loops cannot be merged.
                for (std::int32_t m = 0; m < members; ++m) {
                    const std::uint8_t t = U8();
                    if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail("an unknown member type " + std::to_string(t));
                    layout.types[m] = static_cast<BinaryType>(t);
                }
                for (std::int32_t m = 0; m < members; ++m) layout.primitives[m] = ReadAdditionalInfo(layout.types[m]);
            }
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) I32(); // library id
            // Needed ahead of the emplace below, which would silently keep the older layout;
            // Register looks at the id only after the members.
            if (layoutIds_.contains(id)) Fail("the object id " + std::to_string(id) + " twice");
            // members * 2 stands for one byte of type and one of primitive per member.
            std::size_t layoutBytes = sizeof(ClassLayout) + kIdEntryBytes + layout.name.size() + members * 2;
            for (const std::string& name : layout.names) layoutBytes += sizeof(std::string) + name.size();
            Spend(layoutBytes);
            layouts_.push_back(std::move(layout));
            // Entered before the members are read: a member may be an instance of the same class
            // and refer back to this layout by id.
            layoutIds_.emplace(id, &layouts_.back());
            return ParseMembers(id, layouts_.back(), depth);
        }
        case RecordType::BinaryObjectString: {
            const std::int32_t id = I32();
            Value v;
            v.kind = Value::Kind::Text;
            v.text = Lps();
            Register(id, v);
            return Spent(std::move(v));
        }
        case RecordType::BinaryArray: return ParseBinaryArray(depth);
        case RecordType::ArraySinglePrimitive: {
            // id and length are taken into locals first, since the order in which arguments are
            // evaluated is not fixed and the bytes must be read in stream order.
            const std::int32_t id = I32();
            const std::int32_t length = Count("array length", LegacyProgressReader::kMaxArrayLength);
            return ParsePrimitiveElements(id, length, ReadPrimitiveType());
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const std::int32_t id = I32();
            const std::int32_t length = Count("array length", LegacyProgressReader::kMaxArrayLength);
            return ParseObjectElements(id, length, depth);
        }
        case RecordType::MemberPrimitiveTyped: return Spent(ReadPrimitive(ReadPrimitiveType()));
        case RecordType::MemberReference: {
            const std::int32_t id = I32();
            // Whether the object exists is not asked here, as its record may still come; Resolve
            // asks.
            if (id == 0) Fail("a reference without an id");
            return MakeRef(id);
        }
        case RecordType::ObjectNull: return Value{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            // A run fills several slots at once, so it is accepted only from a caller that passes
            // a counter. ObjectNullMultiple256 holds its count in one byte, the other form in
            // four.
            if (!inArray || !nullRun) Fail("a run of nulls outside an array");
            *nullRun = type == RecordType::ObjectNullMultiple256 ? U8() : static_cast<std::size_t>(Count("null run", LegacyProgressReader::kMaxArrayLength));
            return Value{};
        }
        default: Fail("an unexpected record type " + std::to_string(static_cast<int>(type)));
        }
    }

    Value ParseMembers(std::int32_t id, const ClassLayout& layout, int depth)
    {
        Node node;
        node.layout = &layout;
        CountValues(layout.names.size());
        node.values.reserve(layout.names.size());
        for (std::size_t m = 0; m < layout.names.size(); ++m) {
            // A primitive member lies in the stream as its bare value, without a record type;
            // anything else is a record of its own.
            if (layout.types[m] == BinaryType::Primitive) node.values.push_back(Spent(ReadPrimitive(layout.primitives[m])));
            else node.values.push_back(ParseRecord(depth + 1, false));
        }
        const Value v = NodeValue(NewNode(std::move(node)));
        // Registered after its members, so a member that points back to this object stays a Ref
        // until Mapper resolves it.
        Register(id, v);
        return v;
    }

    Value ParsePrimitiveElements(std::int32_t id, std::int32_t length, Primitive p)
    {
        Node node;
        node.isArray = true;
        CountValues(length);
        node.values.reserve(static_cast<std::size_t>(length));
        for (std::int32_t k = 0; k < length; ++k) node.values.push_back(Spent(ReadPrimitive(p)));
        const Value v = NodeValue(NewNode(std::move(node)));
        Register(id, v);
        return v;
    }

    Value ParseObjectElements(std::int32_t id, std::int32_t length, int depth)
    {
        Node node;
        node.isArray = true;
        CountValues(length);
        // Counts filled slots, not records: an array of 5 may come as a string, a run of 3 nulls
        // and another string.
        while (node.values.size() < static_cast<std::size_t>(length)) {
            std::size_t nulls = 0;
            Value element = ParseRecord(depth + 1, true, &nulls);
            if (nulls > 0) {
                // The loop keeps the size below length, so the difference is positive: with 2 of 5
                // slots filled, a run of 3 fits and one of 4 fails.
                if (nulls > length - node.values.size()) Fail("a run of nulls past the end of its array");
                // The new slots are default values, and those are of kind Null.
                node.values.resize(node.values.size() + nulls);
            } else {
                node.values.push_back(std::move(element));
            }
        }
        const Value v = NodeValue(NewNode(std::move(node)));
        Register(id, v);
        return v;
    }

    Value ParseBinaryArray(int depth)
    {
        const std::int32_t id = I32();
        const std::uint8_t shape = U8(); // 0 single, 1 jagged, 2 rectangular, 3..5 with offsets
        if (shape > 5) Fail("an unknown array shape " + std::to_string(shape));
        const std::int32_t rank = I32();
        // One dimension means one length and at most one lower bound to read; more would shift
        // every field after them.
        if (rank != 1) Fail("an array of rank " + std::to_string(rank));
        const std::int32_t length = Count("array length", LegacyProgressReader::kMaxArrayLength);
        if (shape >= 3 && I32() != 0) Fail("an array that does not start at 0");
        const std::uint8_t t = U8();
        if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail("an unknown element type " + std::to_string(t));
        const auto elementType = static_cast<BinaryType>(t);
        const Primitive p = ReadAdditionalInfo(elementType);
        if (elementType != BinaryType::Primitive) return ParseObjectElements(id, length, depth);
        return ParsePrimitiveElements(id, length, p);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0;
    std::size_t records_ = 0;
    std::size_t values_ = 0;
    mutable std::size_t built_ = 0;
    std::vector<Node> nodes_;
    std::unordered_map<std::int32_t, Value> ids_;
    // A deque keeps the layouts in place while later records add more.
    std::deque<ClassLayout> layouts_;
    std::unordered_map<std::int32_t, const ClassLayout*> layoutIds_;
    const std::vector<std::string> noNames_;
    const std::string noName_;
};

// Maps the neutral graph onto the progress records, by member names.
class Mapper {
public:
    explicit Mapper(const Parser& parser) : p_(parser) {}

    void Progress(const Value& rootValue, SaveDataGameManager& out) const
    {
        const Node& root = ClassNode(rootValue, "the root object");
        // levelSaveData is the one required member of the root. Other absent members leave the
        // record's own defaults, so a stream with fewer fields still reads.
        const Value* levels = Member(root, "levelSaveData");
        if (!levels) p_.Fail("the root object " + p_.ClassNameOf(root) + " has no levelSaveData");
        for (const Value* element : Elements(*levels)) {
            const Node& level = ClassNode(*element, "a level record");
            SaveDataLevelData record;
            p_.Spend(sizeof(SaveDataLevelData));
            if (const Value* v = Member(level, "name")) record.name = Text(*v, "name");
            Int(level, "playState", record.playState);
            Int(level, "currentSceneIndex", record.currentSceneIndex);
            Int(level, "runCount", record.runCount);
            Int(level, "zoomCount", record.zoomCount);
            out.levelSaveData.push_back(std::move(record));
        }
        Int(root, "currentLevelNum", out.currentLevelNum);
        if (const Value* v = Member(root, "tutorialHasPlayed")) {
            const Value& b = p_.Resolve(*v);
            if (b.kind != Value::Kind::Bool) p_.Fail("tutorialHasPlayed is not a boolean");
            out.tutorialHasPlayed = b.b;
        }
    }

private:
    const Node& ClassNode(const Value& v, const std::string& what) const
    {
        const Value& r = p_.Resolve(v);
        if (r.kind != Value::Kind::Node || p_.NodeOf(r).isArray) p_.Fail(what + " is not an object");
        return p_.NodeOf(r);
    }
    // A member by its field name, or by the backing-field name of a property of that name.
    const Value* Member(const Node& node, const std::string& name) const
    {
        const std::string backing = "<" + name + ">k__BackingField";
        const std::vector<std::string>& names = p_.NamesOf(node);
        // The first match wins. The value is handed back as stored and may still be a reference,
        // so callers resolve it.
        for (std::size_t m = 0; m < names.size(); ++m)
            if (names[m] == name || names[m] == backing) return &node.values[m];
        return nullptr;
    }
    // The elements of an array, or of a list object (its item array cut to its size).
    std::vector<const Value*> Elements(const Value& v) const
    {
        const Value& r = p_.Resolve(v);
        if (r.kind != Value::Kind::Node) p_.Fail("levelSaveData is not an array");
        const Node* node = &p_.NodeOf(r);
        std::size_t size = node->values.size();
        // A .NET list keeps spare room in _items, so 5 levels may sit in an array of 8; _size says
        // how many count, and the spare slots past it must not reach Progress.
        if (!node->isArray) {
            const Value* items = Member(*node, "_items");
            const Value* count = Member(*node, "_size");
            if (!items || !count) p_.Fail("levelSaveData is neither an array nor a list");
            const Value& itemsValue = p_.Resolve(*items);
            if (itemsValue.kind != Value::Kind::Node || !p_.NodeOf(itemsValue).isArray) p_.Fail("a list without its item array");
            std::int64_t n = 0;
            if (!Integer(*count, n) || n < 0) p_.Fail("a list with a bad size");
            node = &p_.NodeOf(itemsValue);
            if (static_cast<std::uint64_t>(n) > node->values.size()) p_.Fail("a list larger than its item array");
            size = static_cast<std::size_t>(n);
        }
        std::vector<const Value*> out;
        p_.Spend(size * sizeof(const Value*));
        for (std::size_t k = 0; k < size; ++k) out.push_back(&node->values[k]);
        return out;
    }
    // An integer value, or an enum boxed as an object with its single "value__".
    bool Integer(const Value& v, std::int64_t& out) const
    {
        const Value& r = p_.Resolve(v);
        if (r.kind == Value::Kind::Int) {
            out = r.i;
            return true;
        }
        // A larger unsigned number would turn negative in the cast, so it is refused.
        if (r.kind == Value::Kind::UInt && r.u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            out = static_cast<std::int64_t>(r.u);
            return true;
        }
        if (r.kind == Value::Kind::Node) {
            const Node& n = p_.NodeOf(r);
            if (!n.isArray && p_.NamesOf(n).size() == 1 && p_.NamesOf(n)[0] == "value__") {
                // Read without Resolve: just a number held inline in the enum object is accepted.
                const Value& inner = n.values[0];
                if (inner.kind == Value::Kind::Int) { out = inner.i; return true; }
                if (inner.kind == Value::Kind::UInt && inner.u <= 0x7fffffffu) { out = static_cast<std::int64_t>(inner.u); return true; }
            }
        }
        return false;
    }
    void Int(const Node& node, const std::string& name, int& out) const
    {
        const Value* v = Member(node, name);
        if (!v) return;
        std::int64_t n = 0;
        // A number such as 3,000,000,000 is valid in the stream but not as an int, and is refused
        // rather than wrapped.
        if (!Integer(*v, n) || !std::in_range<int>(n)) p_.Fail(name + " is not an integer in range");
        out = static_cast<int>(n);
    }
    std::string Text(const Value& v, const std::string& name) const
    {
        const Value& r = p_.Resolve(v);
        if (r.kind == Value::Kind::Null) return {};
        if (r.kind != Value::Kind::Text) p_.Fail(name + " is not a string");
        // Many records may name one string; each copy is built anew.
        p_.Spend(r.text.size());
        return r.text;
    }

    const Parser& p_;
};

} // namespace

bool LegacyProgressReader::LooksBinary(std::span<const std::uint8_t> bytes)
{
    // The header record: type 0, root id, header id, then version 1.0.
    if (bytes.size() < 17 || bytes[0] != 0) return false;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    // Offset 9 is past one type byte and two 4-byte ids; the minor version at 13 ends at byte 17,
    // the length asked for above. The ids are not looked at.
    std::memcpy(&major, bytes.data() + 9, 4);
    std::memcpy(&minor, bytes.data() + 13, 4);
    return major == 1 && minor == 0;
}

GameError LegacyProgressReader::Read(std::span<const std::uint8_t> bytes, SaveDataGameManager& out)
{
    try {
        Parser parser(bytes);
        parser.Run();
        // Filled apart from out, so a failure half way through leaves the caller's record as it
        // was.
        SaveDataGameManager record;
        Mapper(parser).Progress(parser.Root(), record);
        out = std::move(record);
        return {};
    } catch (const GameError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return GameError("legacy progress stream needs more memory than there is", ErrorCode::TooLarge);
    }
}
