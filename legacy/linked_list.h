/*
 * Links, unlinks and recycles list nodes. An add takes a node from the pool, or makes one if the
 * pool is empty, and links it in; a removal unlinks the node and puts it on the pool. The storage
 * vector owns the nodes throughout, so the links are plain pointers, and the same two links serve
 * the list and the pool.
 */
#pragma once
// A doubly linked list that hands its nodes to callers and keeps removed nodes in a pool of its own, so that a
// list in steady use allocates nothing. A removed node belongs to the pool: drop it once it is removed.

#include <memory>
#include <stdexcept>
#include <vector>

namespace Tivra3PrimeLegacy {

template <typename T>
class LinkedList;

template <typename T>
class LinkedListNode {
public:
    explicit LinkedListNode(LinkedList<T>* owner) : list(owner) {}
    void Reset(T newValue, LinkedListNode* newPrevious, LinkedListNode* newNext, LinkedList<T>* newList) {
        value = std::move(newValue);
        previous = newPrevious;
        next = newNext;
        list = newList;
    }
    LinkedList<T>* GetList() const { return list; }
    const T& GetValue() const { return value; }
    T& GetValue() { return value; }
    LinkedListNode* GetNext() const { return next; }
    LinkedListNode* GetPrevious() const { return previous; }

private:
    friend class LinkedList<T>;
    // Stays set while the node is pooled, so it names the list that made the node and does not
    // tell whether the node is in it.
    LinkedList<T>* list;
    T value{};
    LinkedListNode* next = nullptr;
    LinkedListNode* previous = nullptr;
};

template <typename T>
class LinkedList {
public:
    using Node = LinkedListNode<T>;

    LinkedList() = default;
    // Each node points back at its list, so the list has to stay where it is; with copying deleted
    // there is no implicit move either.
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    int GetCount() const { return count; }
    Node* GetFirst() const { return first; }
    Node* GetLast() const { return last; }

    Node* AddFirst(T value) {
        ++count;
        Node* node = Obtain(std::move(value));
        if (!first) {
            first = last = node;
        } else {
            node->next = first;
            first->previous = node;
            first = node;
        }
        return node;
    }

    Node* AddLast(T value) {
        ++count;
        Node* node = Obtain(std::move(value));
        if (!last) {
            first = last = node;
        } else {
            node->previous = last;
            last->next = node;
            last = node;
        }
        return node;
    }

    Node* AddAfter(Node* node, T value) {
        if (!node) {
            throw std::invalid_argument("Cannot add after a null node");
        }
        // The last node has no next to relink, so this case goes to AddLast, which also moves
        // last.
        if (node == last) {
            return AddLast(std::move(value));
        }
        ++count;
        Node* added = Obtain(std::move(value));
        added->previous = node;
        added->next = node->next;
        // The old neighbour is reached through node->next, so it is relinked before node->next is
        // overwritten.
        node->next->previous = added;
        node->next = added;
        return added;
    }

    Node* AddBefore(Node* node, T value) {
        if (!node) {
            throw std::invalid_argument("Cannot add after a null node");
        }
        if (node == first) {
            return AddFirst(std::move(value));
        }
        ++count;
        Node* added = Obtain(std::move(value));
        added->next = node;
        added->previous = node->previous;
        node->previous->next = added;
        node->previous = added;
        return added;
    }

    void RemoveFirst() {
        if (!first) {
            throw std::logic_error("Cannot remove a null node");
        }
        --count;
        Node* old = first;
        // With a single node both ends are cleared together, since first->next is null.
        if (first == last) {
            first = last = nullptr;
        } else {
            first = first->next;
            first->previous = nullptr;
        }
        Pool(old);
    }

    void RemoveLast() {
        if (!last) {
            throw std::logic_error("Cannot remove a null node");
        }
        --count;
        Node* old = last;
        if (first == last) {
            first = last = nullptr;
        } else {
            last = last->previous;
            last->next = nullptr;
        }
        Pool(old);
    }

    void Remove(Node* node) {
        if (!node) {
            throw std::invalid_argument("Cannot remove a null node");
        }
        // Pooled nodes keep their list pointer, so the caller must not hand in a node that was
        // already removed.
        if (node->list != this) {
            throw std::logic_error("Cannot remove a node from another list");
        }
        if (count == 0) {
            throw std::logic_error("Tried to remove node from empty list!");
        }
        if (node == first) {
            RemoveFirst();
        } else if (node == last) {
            RemoveLast();
        } else {
            // This node is neither end, so both neighbours exist.
            node->previous->next = node->next;
            node->next->previous = node->previous;
            --count;
            Pool(node);
        }
    }

    void Clear() {
        count = 0;
        Node* at = first;
        first = last = nullptr;
        while (at) {
            // Read before Pool, which overwrites the links.
            Node* next = at->next;
            Pool(at);
            at = next;
        }
    }

    // Nodes ever made by this list: for tests of the pool.
    size_t AllocatedNodes() const { return storage.size(); }

private:
    // Top of a stack chained through previous: after removing A and then B, it is B with A behind
    // it, and the next add reuses B.
    Node* linkedNodePool = nullptr;
    Node* first = nullptr;
    Node* last = nullptr;
    bool removingFromPool = false;
    int count = 0;
    std::vector<std::unique_ptr<Node>> storage;  // owns every node, listed or pooled

    Node* Obtain(T value) {
        Node* node;
        if (linkedNodePool) {
            removingFromPool = true;
            node = linkedNodePool;
            linkedNodePool = node->previous;
            if (linkedNodePool) {
                linkedNodePool->next = nullptr;
            }
            removingFromPool = false;
        } else {
            // Held by pointer, so that node addresses stay valid when the vector grows. A node is
            // made only when all others are in use: a list that never holds more than 3 items
            // makes at most 3.
            storage.push_back(std::make_unique<Node>(this));
            node = storage.back().get();
        }
        node->Reset(std::move(value), nullptr, nullptr, this);
        return node;
    }

    void Pool(Node* node) {
        if (removingFromPool) {
            return;
        }
        if (linkedNodePool) {
            linkedNodePool->next = node;
        }
        // The value is replaced with a default one so that a pooled node does not keep, say, the
        // target of a shared_ptr alive. Copy or move out what is still needed before removing.
        node->Reset(T{}, linkedNodePool, nullptr, this);
        linkedNodePool = node;
    }
};

}  // namespace Tivra3PrimeLegacy
