#pragma once

// The contract of every save record: a plain record that mirrors one live part of the game. It is
// built once by its constructor from the live object, refreshed in place by UpdateData before each
// later write, and applied back by InsertData when a save is restored. The live object is handed
// over as a general object; a record checks that it is of the kind it needs. Records own their
// nested records and never keep a reference to a live object.

class Object;

class ISaveData {
public:
    virtual ~ISaveData() = default;
    // Applies the record to the live object (restore).
    virtual void InsertData(Object* obj) = 0;
    // Refreshes the record from the live object, in place.
    virtual void UpdateData(Object* obj) = 0;

protected:
    ISaveData() = default;
    ISaveData(const ISaveData&) = default;
    ISaveData& operator=(const ISaveData&) = default;
    ISaveData(ISaveData&&) = default;
    ISaveData& operator=(ISaveData&&) = default;
};
