"""Object-entry builders shared by the content modules."""
import json, os


def write_json(root, path, doc):
    """Writes doc as the content file root/path (folders made as needed), indented, with a final
newline."""
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def comp(type_name, fields=None):
    """A component entry; fields only when there are some."""
    c = {"type": type_name}
    if fields: c["fields"] = fields
    return c


def ref(id, type_name=None):
    """A reference to the object of that id, or to its component of that type."""
    r = {"ref": id}
    if type_name: r["type"] = type_name
    return r


def camera(bg):
    return {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": bg}}]}

def label(name, text, pos, size, color=[0.9, 0.9, 0.85], extra=None, id=None):
    o = {"name": name, "position": pos,
         "components": [{"type": "TextLabel", "fields": {"text": text, "characterSize": size, "color": color}}]}
    if extra: o["components"] += extra
    if id: o["id"] = id
    return o

def box(name, pos, size, color, extra=None, id=None, children=None):
    o = {"name": name, "position": pos,
         "components": [{"type": "SpriteRenderer", "fields": {"color": color, "size": size}}]}
    if extra: o["components"] += extra
    if id: o["id"] = id
    if children: o["children"] = children
    return o

